// runeholm-webview: a WebKitGTK page in a window of its own, driven by the client over its stdin
// and stdout in the web view line protocol.
#include "platform/services/WebViewLineProtocol.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <glib-unix.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

using Platform::Services::WebViewLineProtocol;
using Platform::Services::WebViewMessage;

namespace {

// Runs a single GTK main loop that reads commands from stdin and drives a WebKit page, so the
// handlers share this state without locks. OnInput gathers bytes into lines, Handle carries out
// each command, and the WebKit signal handlers report what happened through Emit. Clearing cookies
// is asynchronous: meanwhile Handle queues every command but "close", and OnCookiesCleared replays
// the queue in order. main keeps the object on its stack until the loop has ended, because the
// handlers hold its address.
struct Helper {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitWebsiteDataManager* data = nullptr;
    int area[4] = { 0, 0, 1080, 1920 }; // x, y, width, height of the game window on screen
    int margins[4] = { 0, 0, 0, 0 }; // left, top, right, bottom
    std::string input;
    std::deque<WebViewMessage> pending; // commands waiting for a cookie clear to finish
    bool clearing = false;
    bool failedThisLoad = false;
    std::string intercepted; // the last address stopped before loading
};

// Writes the whole line before returning, since write may take only part of it or be interrupted
// by a signal.
void Emit(WebViewMessage const& message)
{
    std::string line = WebViewLineProtocol::Encode(message) + "\n";
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t const n = write(STDOUT_FILENO, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the client is gone; stdin's end will stop us
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Addresses a page may load; anything else (the game's own redirect scheme above all) is
// reported and stopped before it is loaded.
bool IsLoadable(char const* uri)
{
    std::string_view const text = uri ? uri : "";
    for (std::string_view scheme : { "http:", "https:", "about:", "data:", "blob:" })
        if (text.substr(0, scheme.size()) == scheme)
            return true;
    return false;
}

// The page covers the game's area less the margins: an area of 0, 0, 1080, 1920 with margins 0,
// 100, 0, 200 puts it at 0, 100 with size 1080 by 1620. Margins that leave no room give a size of
// 1, because GTK needs a positive one.
void Place(Helper& helper)
{
    int const width = helper.area[2] - helper.margins[0] - helper.margins[2];
    int const height = helper.area[3] - helper.margins[1] - helper.margins[3];
    gtk_window_move(GTK_WINDOW(helper.window), helper.area[0] + helper.margins[0], helper.area[1] + helper.margins[1]);
    gtk_window_resize(GTK_WINDOW(helper.window), width > 1 ? width : 1, height > 1 ? height : 1);
}

// Fills out only when all four fields are whole decimal numbers, so a malformed message leaves the
// previous area or margins untouched.
bool ReadInts(WebViewMessage const& message, int (&out)[4])
{
    if (message.fields.size() != 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        long const v = std::strtol(message.fields[i].c_str(), &end, 10);
        if (end == message.fields[i].c_str() || *end != '\0')
            return false;
        values[i] = static_cast<int>(v);
    }
    std::memcpy(out, values, sizeof values);
    return true;
}

// Declared ahead because Handle starts the cookie clear and OnCookiesCleared calls Handle again.
void Handle(Helper& helper, WebViewMessage const& message);

void OnCookiesCleared(GObject* source, GAsyncResult* result, gpointer data)
{
    auto& helper = *static_cast<Helper*>(data);
    webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
    helper.clearing = false;
    Emit({ "cookies-cleared", {} });
    // A replayed "clear-cookies" sets clearing again; the loop then stops, and the remaining
    // commands wait for that clear to finish.
    while (!helper.clearing && !helper.pending.empty()) {
        WebViewMessage next = std::move(helper.pending.front());
        helper.pending.pop_front();
        Handle(helper, next);
    }
}

struct SnapshotRequest {
    std::string path;
};

void OnSnapshot(GObject* source, GAsyncResult* result, gpointer data)
{
    // Takes back the request that Handle allocated, so it is freed on every return path.
    std::unique_ptr<SnapshotRequest> request(static_cast<SnapshotRequest*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!surface) {
        Emit({ "snapshot-failed", { request->path, error ? error->message : "no picture" } });
        g_clear_error(&error);
        return;
    }
    cairo_status_t const written = cairo_surface_write_to_png(surface, request->path.c_str());
    cairo_surface_destroy(surface);
    if (written == CAIRO_STATUS_SUCCESS)
        Emit({ "snapshot-saved", { request->path } });
    else
        Emit({ "snapshot-failed", { request->path, cairo_status_to_string(written) } });
}

void Handle(Helper& helper, WebViewMessage const& message)
{
    // A "load" sent after "clear-cookies" must not start with the old cookies, so it waits. Only
    // "close" goes through at once.
    if (helper.clearing && message.verb != "close") {
        helper.pending.push_back(message);
        return;
    }
    if (message.verb == "load" && message.fields.size() == 1) {
        webkit_web_view_load_uri(helper.view, message.fields[0].c_str());
    } else if (message.verb == "clear-cookies") {
        helper.clearing = true;
        // A time span of 0 clears cookies of any age.
        webkit_website_data_manager_clear(helper.data, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, OnCookiesCleared, &helper);
    } else if (message.verb == "margins") {
        if (ReadInts(message, helper.margins))
            Place(helper);
    } else if (message.verb == "area") {
        if (ReadInts(message, helper.area))
            Place(helper);
    } else if (message.verb == "show") {
        // Placed before it is shown, so the window is asked to open over the game's current area.
        Place(helper);
        gtk_widget_show_all(helper.window);
        gtk_window_present(GTK_WINDOW(helper.window));
    } else if (message.verb == "hide") {
        gtk_widget_hide(helper.window);
    } else if (message.verb == "snapshot" && message.fields.size() == 1) {
        // The snapshot is taken asynchronously; ownership of the request passes to OnSnapshot.
        webkit_web_view_get_snapshot(helper.view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, OnSnapshot,
            new SnapshotRequest { message.fields[0] });
    } else if (message.verb == "close") {
        gtk_main_quit();
    }
}

// One read may bring part of a line or several lines, so the unfinished rest stays in input until
// its newline arrives. Lines that Decode rejects are dropped.
gboolean OnInput(gint fd, GIOCondition, gpointer data)
{
    auto& helper = *static_cast<Helper*>(data);
    char buffer[4096];
    ssize_t const n = read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return G_SOURCE_CONTINUE;
    if (n <= 0) {
        gtk_main_quit(); // the client closed its end or died
        // Removes the watch, as a closed pipe would otherwise keep waking the loop.
        return G_SOURCE_REMOVE;
    }
    helper.input.append(buffer, static_cast<std::size_t>(n));
    std::size_t newline;
    while ((newline = helper.input.find('\n')) != std::string::npos) {
        auto const message = WebViewLineProtocol::Decode(helper.input.substr(0, newline));
        helper.input.erase(0, newline + 1);
        if (message)
            Handle(helper, *message);
    }
    return G_SOURCE_CONTINUE;
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    // Only these two decision types carry a navigation action, which the cast below relies on.
    // FALSE leaves the choice to WebKit.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto& helper = *static_cast<Helper*>(data);
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    char const* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (IsLoadable(uri))
        return FALSE;
    // Stored before the decision is ignored, because OnLoadFailed compares against it to avoid a
    // second report.
    helper.intercepted = uri ? uri : "";
    webkit_policy_decision_ignore(decision);
    Emit({ "failed", { helper.intercepted, "not loaded: the address is handled by the game" } });
    return TRUE;
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    auto& helper = *static_cast<Helper*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        // WebKit signals the finish of a failed load too; this flag keeps such a load from being
        // reported as "loaded".
        helper.failedThisLoad = false;
    } else if (event == WEBKIT_LOAD_FINISHED && !helper.failedThisLoad) {
        char const* uri = webkit_web_view_get_uri(view);
        Emit({ "loaded", { uri ? uri : "" } });
    }
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer data)
{
    auto& helper = *static_cast<Helper*>(data);
    helper.failedThisLoad = true;
    std::string const uri = failingUri ? failingUri : "";
    // Stopping a navigation we intercepted interrupts its load; it was reported already.
    bool const interrupted = g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    // An interruption at any other address is still reported.
    if (!(interrupted && uri == helper.intercepted))
        Emit({ "failed", { uri, error ? error->message : "load failed" } });
    return TRUE; // no built-in error page: the game decides what to show
}

gboolean OnDelete(GtkWidget* widget, GdkEvent*, gpointer)
{
    // Hiding and returning TRUE stops GTK from destroying the window, so the pointers in Helper
    // stay valid and "show" works again.
    gtk_widget_hide(widget);
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    std::string userAgent;
    bool transparent = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view const arg = argv[i];
        // A "--user-agent" without a value after it is ignored, like any unknown argument.
        if (arg == "--user-agent" && i + 1 < argc)
            userAgent = argv[++i];
        else if (arg == "--transparent")
            transparent = true;
    }

    if (!gtk_init_check(&argc, &argv)) {
        Emit({ "failed", { "", "start: cannot open the display" } });
        return 2;
    }

    Helper helper;
    // Ephemeral: cookies, caches and storage live in memory only and die with the process.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    // Borrowed from the context, so it is used only while the context is held.
    helper.data = webkit_web_context_get_website_data_manager(context);
    helper.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    WebKitSettings* settings = webkit_web_view_get_settings(helper.view);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (!userAgent.empty())
        webkit_settings_set_user_agent(settings, userAgent.c_str());
    if (transparent) {
        GdkRGBA const clear = { 0, 0, 0, 0 };
        webkit_web_view_set_background_color(helper.view, &clear);
    }

    helper.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(helper.window), "Runeholm");
    gtk_window_set_decorated(GTK_WINDOW(helper.window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(helper.window), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(helper.window), TRUE);
    // The window takes ownership of the view, which goes when the window is destroyed.
    gtk_container_add(GTK_CONTAINER(helper.window), GTK_WIDGET(helper.view));
    g_signal_connect(helper.window, "delete-event", G_CALLBACK(OnDelete), nullptr);
    g_signal_connect(helper.view, "decide-policy", G_CALLBACK(OnDecidePolicy), &helper);
    g_signal_connect(helper.view, "load-changed", G_CALLBACK(OnLoadChanged), &helper);
    g_signal_connect(helper.view, "load-failed", G_CALLBACK(OnLoadFailed), &helper);
    g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &helper);

    // Sent once the view, signals and input watch are in place, so the client can start sending
    // commands.
    Emit({ "ready", {} });
    gtk_main();
    // The window goes first and takes the view with it, then main drops its own reference to the
    // context.
    gtk_widget_destroy(helper.window);
    g_object_unref(context);
    return 0;
}
