// The official SignalR JavaScript client (MessagePack, WebSockets, no negotiation) against both hubs.
import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import assert from "node:assert/strict";
import * as signalR from "@microsoft/signalr";
import { MessagePackHubProtocol } from "@microsoft/signalr-protocol-msgpack";

// Only a run that reaches its end succeeds; an emptied event loop must not pass for one.
process.exitCode = 1;
const host = spawn(process.argv[2], [], { stdio: ["pipe", "pipe", "inherit"] });
const lines = createInterface({ input: host.stdout });
const waiting = [];
lines.on("line", (line) => waiting.shift()?.(line));
const nextLine = () => new Promise((resolve) => waiting.push(resolve));
const command = async (text) => {
    const answer = nextLine();
    host.stdin.write(text + "\n");
    assert.equal(await answer, "ok");
};

// A deadline per wait, so a silent server fails the run instead of hanging it.
const within = (promise, what) =>
    Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error("timed out: " + what)), 10000))]);
const once = (connection, method) => new Promise((resolve) => {
    const handler = (...args) => { connection.off(method, handler); resolve(args); };
    connection.on(method, handler);
});

const build = (url, headers) => new signalR.HubConnectionBuilder()
    .withUrl(url, { skipNegotiation: true, transport: signalR.HttpTransportType.WebSockets, headers })
    .withHubProtocol(new MessagePackHubProtocol())
    .configureLogging(signalR.LogLevel.Warning)
    .build();

async function main() {
    const [, port, token, access] = (await nextLine()).match(/PORT=(\d+) TOKEN=(\S+) ACCESS=(\S+)/);
    const base = `http://127.0.0.1:${port}`;

    // Account events: subscribe, then a balance change, an expedition tick and a maintenance notice.
    const events = build(base + "/api/v1/events-hub", { Authorization: "Bearer " + access });
    await within(events.start(), "events hub connection");
    await within(events.invoke("SubscribeToUserAccounts"), "subscription");
    const balance = once(events, "AccountListSumChanged");
    await command("balance");
    const [changes] = await within(balance, "AccountListSumChanged");
    assert.deepEqual(changes, [[["2b3c0f7e-0000-4000-8000-000000000001", "FUR", "10.25"]]]);
    const tick = once(events, "ExpeditionTickProcessed");
    await command("tick");
    const [tickModel] = await within(tick, "ExpeditionTickProcessed");
    assert.equal(tickModel.length, 1);
    assert.ok(Number(tickModel[0]) > 1_600_000_000);
    const maintenance = once(events, "MaintenanceChanged");
    await command("maintenance");
    const [window] = await within(maintenance, "MaintenanceChanged");
    assert.equal(window.length, 3);
    assert.equal(window[2], false);
    await events.stop();

    // A refused bearer token fails the start.
    const refused = build(base + "/api/v1/events-hub", { Authorization: "Bearer forged" });
    await assert.rejects(within(refused.start(), "refused start"));

    // The battle hub: Init on connection, then one Step answered by one Step event.
    const battle = build(base + "/api/v1/pve-hub", { "X-Runeholm-Token": token });
    const init = once(battle, "Init");
    const step = once(battle, "Step");
    await within(battle.start(), "battle hub connection");
    const [initMessage] = await within(init, "Init");
    assert.equal(initMessage.length, 12);
    assert.match(initMessage[0], /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
    assert.equal(initMessage[2][0].length, 5);
    assert.equal(initMessage[2][0][0].length, 6);
    assert.equal(initMessage[3].length, 2);
    assert.equal(initMessage[7].length, 5);
    await within(battle.invoke("Step", [0, [2, 1], [[2, 2]], []]), "Step invocation");
    const [stepMessage] = await within(step, "Step");
    assert.equal(stepMessage.length, 9);
    assert.equal(Number(stepMessage[0]), 1);
    assert.ok(stepMessage[2].length >= 1);
    assert.equal(stepMessage[8], false);

    // An unknown battle token is told why and closed; the close may overtake the end of start().
    const stranger = build(base + "/api/v1/pve-hub", { "X-Runeholm-Token": "not-a-session" });
    const abort = once(stranger, "AbortConnection");
    const started = stranger.start().then(() => new Promise((resolve) => stranger.onclose(resolve)), () => {});
    assert.deepEqual((await within(abort, "AbortConnection"))[0], ["Invalid token"]);
    await within(started, "close after AbortConnection");
    assert.equal(stranger.state, signalR.HubConnectionState.Disconnected);

    await battle.stop();
    await command("quit");
    console.log("conformance: both hubs answered the official client as expected");
}

main().then(() => process.exit(0), (error) => {
    console.error(error);
    host.kill();
    process.exit(1);
});
