-- wrk script: authenticated POSTs without a body, as the client sends them.
wrk.method = "POST"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("REALM_TOKEN")
wrk.headers["Accept-Language"] = "en-EN"
