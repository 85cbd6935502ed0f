// HeadlessWebView: the agent's worker loop over one libcurl easy handle.
#include "platform/services/HeadlessWebView.h"

#include "platform/services/HtmlForm.h"
#include "platform/services/RelativeUrl.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <variant>

namespace Platform::Services {

namespace {

// Loads pages without showing them, on a worker thread that takes commands from a queue in order.
// The main thread queues loads and cookie clearing; the worker follows redirects, fills in the
// first sign-in form it meets and posts the results back to the main thread. View, worker and
// posted results share one Agent, so a result may outlive the view and is then dropped.
struct Load {
    std::string url;
};
struct ClearCookiesCommand { };
using Command = std::variant<Load, ClearCookiesCommand>;

// Counts hops after the first request, so one navigation makes at most 21 requests. Submitting the
// form uses up a hop too.
constexpr int MaxRedirects = 20;

// libcurl treats any return value other than the size it passed in as a failed write and ends the
// transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// A nonzero result aborts the running transfer, so destroying the view need not wait for the
// timeout.
int CheckStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

struct HeadlessWebView::Agent {
    HeadlessSignIn signIn;
    std::string userAgent;
    WebViewCallbacks callbacks; // main thread only
    Async::MainThreadDispatcher* dispatcher = nullptr;
    bool alive = true; // main thread only

    // Guards commands. The worker sleeps on wake until there is a command or a stop.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Command> commands;
    // Atomic because CheckStop and Navigate read it without the mutex.
    std::atomic<bool> stop = false;

    // The posted work holds self, which keeps the agent valid until it has run. Whether the view
    // still lives is tested at delivery, not at posting.
    void Loaded(std::shared_ptr<Agent> const& self, std::string url)
    {
        dispatcher->Post([self, url = std::move(url)] {
            if (!self->alive)
                return;
            auto const callback = self->callbacks.pageLoaded; // may destroy the view
            if (callback)
                callback(url);
        });
    }

    void Failed(std::shared_ptr<Agent> const& self, std::string url, std::string error)
    {
        dispatcher->Post([self, url = std::move(url), error = std::move(error)] {
            if (!self->alive)
                return;
            // Copied, as in Loaded, so it survives if the call destroys the view.
            auto const callback = self->callbacks.pageError;
            if (callback)
                callback(url, error);
        });
    }

    static void Run(std::shared_ptr<Agent> self)
    {
        static std::once_flag curlReady;
        // Global setup must run once per process, before the first handle is made, however many
        // views exist.
        std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        CURL* curl = curl_easy_init();
        if (!curl) {
            self->Failed(self, "", "start: libcurl could not make a handle");
            return;
        }
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, ""); // cookies in memory, for this view only
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        // Progress reports are off by default; without this line CheckStop would not be called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &self->stop);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
        if (!self->userAgent.empty())
            curl_easy_setopt(curl, CURLOPT_USERAGENT, self->userAgent.c_str());

        for (;;) {
            Command command;
            {
                std::unique_lock lock(self->mutex);
                // The predicate also catches a command or stop that came before the wait began,
                // and it ignores spurious wakeups.
                self->wake.wait(lock, [&] { return self->stop || !self->commands.empty(); });
                // Stop takes precedence: commands still queued are dropped.
                if (self->stop)
                    break;
                // Taken out under the lock but carried out after its release, so LoadUrl does not
                // block during a transfer.
                command = std::move(self->commands.front());
                self->commands.pop_front();
            }
            if (std::holds_alternative<ClearCookiesCommand>(command))
                curl_easy_setopt(curl, CURLOPT_COOKIELIST, "ALL");
            else
                self->Navigate(self, curl, std::get<Load>(command).url);
        }
        curl_easy_cleanup(curl);
    }

    // Follows one load to its end, one request per pass. Redirects and the form submission change
    // url, method and body for the next pass.
    void Navigate(std::shared_ptr<Agent> const& self, CURL* curl, std::string url)
    {
        std::string method = "GET";
        std::string body;
        bool submitted = false;
        for (int hop = 0; hop <= MaxRedirects && !stop; ++hop) {
            std::string const scheme = RelativeUrl::Scheme(url);
            // A sign-in that redirects to the app's own address ends here. The failure carries
            // that address, and this is how DesktopGoogleSignIn gets its answer.
            if (scheme != "http" && scheme != "https") {
                Failed(self, url, "not loaded: the address is handled by the game");
                return;
            }
            std::string page;
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page);
            if (method == "POST") {
                // libcurl keeps this pointer without copying the data, so body must stay unchanged
                // until the transfer is over.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            } else {
                // Needed on each such pass, because the handle is reused and would otherwise stay
                // in POST mode.
                curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            }
            CURLcode const result = curl_easy_perform(curl);
            if (result != CURLE_OK) {
                // A transfer aborted by the stop is not a page error, so it is not reported.
                if (!stop)
                    Failed(self, url, std::string("load: ") + curl_easy_strerror(result));
                return;
            }
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            char* location = nullptr;
            // libcurl was not told to follow redirects; it gives the target as an absolute
            // address, and the loop checks its scheme before going there.
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
            if (status >= 300 && status < 400 && location) {
                std::string const next = location;
                url = next;
                // 307 and 308 repeat the request with the same method and body; the other
                // redirects, such as 303, continue as a GET.
                if (status != 307 && status != 308) {
                    method = "GET";
                    body.clear();
                }
                continue;
            }

            // The form is answered once per navigation. If it comes back, for instance after a
            // wrong password, the page is reported as loaded instead of being submitted again.
            auto form = submitted ? std::nullopt : HtmlForm::FindSignInForm(page);
            if (!form) {
                Loaded(self, url);
                return;
            }
            // The sign-in page was reached; answer it as the player would.
            Loaded(self, url);
            submitted = true;
            form->Set("username", signIn.username);
            form->Set("password", signIn.password);
            body.clear();
            for (auto const& [name, value] : form->fields) {
                // Escaping keeps a '&' or '=' inside a value from splitting the pair: "a&b"
                // becomes "a%26b". The returned strings belong to libcurl and are released below.
                char* n = curl_easy_escape(curl, name.c_str(), static_cast<int>(name.size()));
                char* v = curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size()));
                if (!body.empty())
                    body += '&';
                body += std::string(n) + "=" + v;
                curl_free(n);
                curl_free(v);
            }
            std::string const target = RelativeUrl::Resolve(url, form->action);
            if (form->method == "post") {
                method = "POST";
                url = target;
            } else {
                method = "GET";
                // The fields replace the action's query and fragment: "login?x=1#top" with body
                // "a=b" gives "login?a=b".
                url = target.substr(0, target.find_first_of("?#")) + "?" + body;
                body.clear();
            }
        }
        if (!stop)
            Failed(self, url, "load: too many redirects");
    }
};

HeadlessWebView::HeadlessWebView(
    HeadlessSignIn signIn, WebViewOptions const& options, WebViewCallbacks callbacks, Async::MainThreadDispatcher& dispatcher)
    : _agent(std::make_shared<Agent>())
{
    _agent->signIn = std::move(signIn);
    _agent->userAgent = options.userAgent;
    _agent->callbacks = std::move(callbacks);
    _agent->dispatcher = &dispatcher;
    // Started last, once the fields the worker reads are filled in.
    _worker = std::thread(&Agent::Run, _agent);
}

HeadlessWebView::~HeadlessWebView()
{
    // Work already posted but not yet run will now deliver nothing.
    _agent->alive = false;
    {
        std::lock_guard lock(_agent->mutex);
        // Set under the mutex, so the worker cannot miss it between testing the predicate and
        // going to sleep.
        _agent->stop = true;
    }
    _agent->wake.notify_all();
    _worker.join();
}

// Returns at once; the outcome comes later through the callbacks.
void HeadlessWebView::LoadUrl(std::string const& url)
{
    {
        std::lock_guard lock(_agent->mutex);
        _agent->commands.push_back(Load { url });
    }
    _agent->wake.notify_all();
}

// Queued like a load, so it affects the loads requested after it and not one already running.
void HeadlessWebView::ClearCookies()
{
    {
        std::lock_guard lock(_agent->mutex);
        _agent->commands.push_back(ClearCookiesCommand {});
    }
    _agent->wake.notify_all();
}

} // namespace Platform::Services
