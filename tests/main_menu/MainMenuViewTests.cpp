// The main menu's view: its creation hides the Apple and close buttons, the sign-in page opens over
// the menu with its margins and reports every address, closing it frees the page for a new one.
#include "main_menu/MainMenuView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Runeholm::UI::MainMenu;

namespace {

// Tests the view between a presenter that counts its calls and a factory whose web views only
// write down what was asked of them. The view asks the factory for a page, sets it up and passes
// the addresses reported through the callbacks on to the presenter. What happened to a page is
// kept in a record owned by the factory, so the tests can still read it after the view has
// destroyed the page.
struct RecordingPresenter final : IMainMenuPresenter {
    int awoken = 0, started = 0, presented = 0;
    std::vector<std::string> redirects;
    void OnAwake() override { ++awoken; }
    void OnStart() override { ++started; }
    void OnUpdate() override { }
    void SingInWithGoogle() override { }
    void SingInWithApple() override { }
    void VelmiraWebViewPresented() override { ++presented; }
    void VelmiraWebViewRedirect(std::string url) override { redirects.push_back(url); }
};

// Margins start at -1 so that a margin set to 0 can be told from one that was not set.
struct Page {
    std::vector<std::string> loaded;
    int cookieClears = 0;
    std::array<int, 4> margins { -1, -1, -1, -1 };
    bool visible = false;
    bool destroyed = false;
};

struct FakeWebView final : Platform::Services::IWebView {
    explicit FakeWebView(Page& page)
        : page(page)
    {
    }
    // The only trace of the destruction, written to the record because the web view itself is gone
    // afterwards.
    ~FakeWebView() override { page.destroyed = true; }
    void LoadUrl(std::string const& url) override { page.loaded.push_back(url); }
    void ClearCookies() override { ++page.cookieClears; }
    void SetMargins(int left, int top, int right, int bottom) override { page.margins = { left, top, right, bottom }; }
    void SetVisibility(bool visible) override { page.visible = visible; }
    bool GetVisibility() const override { return page.visible; }
    Page& page;
};

struct FakeFactory final : Platform::Services::IWebViewFactory {
    // Held by pointer, so references to a page stay valid when a later page makes the vector grow.
    std::vector<std::unique_ptr<Page>> pages;
    Platform::Services::WebViewCallbacks callbacks;
    bool fail = false;
    std::unique_ptr<Platform::Services::IWebView> Create(
        Platform::Services::WebViewOptions, Platform::Services::WebViewCallbacks given) override
    {
        // Throws before anything is recorded, so a failed attempt adds no page.
        if (fail)
            throw std::runtime_error("web view: the helper did not start");
        // Holds the callbacks of the latest page, which lets a test report addresses as a browser
        // would.
        callbacks = std::move(given);
        pages.push_back(std::make_unique<Page>());
        return std::make_unique<FakeWebView>(*pages.back());
    }
};

class MainMenuViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& root = engine.CreateObject("MainMenu");
        // Inactive while it is put together: the view's awake step must not run before the
        // presenter, the factory and the buttons are set. Activating the root at the end triggers
        // it.
        root.SetActive(false);
        apple = &engine.CreateObject("AppleButton", &root);
        close = &engine.CreateObject("CloseWebViewButton", &root);
        view = &root.AddComponent<MainMenuView>();
        view->_presenter = &presenter;
        view->_webViewFactory = &factory;
        view->_appleButton = apple;
        view->_closeWebViewButton = close;
        root.SetActive(true);
    }

    // Searches only the scene's roots, where the web view's object is expected, and passes over
    // one that is already marked as destroyed.
    bool HasWebViewObject() const
    {
        for (auto* root : engine.SceneRoots())
            if (root->Name() == MainMenuView::WebViewObjectName && !root->IsDestroyed())
                return true;
        return false;
    }

    // The pages outlive the engine that tears the view down.
    RecordingPresenter presenter;
    FakeFactory factory;
    Platform::Async::MainThreadDispatcher dispatcher;
    Platform::Engine::Engine engine { dispatcher };
    Platform::Engine::HeadlessRunner runner { engine };
    MainMenuView* view = nullptr;
    Platform::Engine::GameObject* apple = nullptr;
    Platform::Engine::GameObject* close = nullptr;
};

} // namespace

TEST_F(MainMenuViewTest, TheSignInPageOpensOverTheMenuReportsEveryAddressAndClosesForGood)
{
    // Awake has already run inside SetUp, when the root became active; start waits for the first
    // frame.
    EXPECT_EQ(presenter.awoken, 1);
    EXPECT_FALSE(apple->ActiveSelf());
    EXPECT_FALSE(close->ActiveSelf());
    runner.RunFrames(1);
    EXPECT_EQ(presenter.started, 1);

    view->SignInWithVelmira();
    ASSERT_EQ(factory.pages.size(), 1u);
    Page& page = *factory.pages[0];
    EXPECT_EQ(page.cookieClears, 1);
    // In the order left, top, right, bottom: only the top 140 stay free of the page.
    EXPECT_EQ(page.margins, (std::array<int, 4> { 0, 140, 0, 0 }));
    EXPECT_TRUE(page.visible);
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_EQ(presenter.presented, 1);
    EXPECT_TRUE(HasWebViewObject());

    view->WebViewLoadUrl("http://127.0.0.1/identity/connect/authorize?x=1");
    EXPECT_EQ(page.loaded, std::vector<std::string> { "http://127.0.0.1/identity/connect/authorize?x=1" });
    // A loaded page and a failed one both reach the presenter, in order and unchanged, so it can
    // find the redirect even when that arrives as an error.
    factory.callbacks.pageLoaded("http://127.0.0.1/identity/account/login");
    factory.callbacks.pageError("runeholm://oauthredirect/signin-oidc?code=abc&state=1", "not loaded");
    EXPECT_EQ(presenter.redirects,
        (std::vector<std::string> { "http://127.0.0.1/identity/account/login", "runeholm://oauthredirect/signin-oidc?code=abc&state=1" }));

    // A second press reuses the open page, starting it over without cookies.
    view->SignInWithVelmira();
    EXPECT_EQ(factory.pages.size(), 1u);
    EXPECT_EQ(page.cookieClears, 2);

    view->CloseWebView();
    EXPECT_TRUE(page.destroyed) << "the page goes at once";
    EXPECT_FALSE(close->ActiveSelf());
    // The page is gone at once, but its engine object is checked only after a frame has run.
    runner.RunFrames(1);
    EXPECT_FALSE(HasWebViewObject());
    // Closing twice must do no harm, since no page is left at this point.
    view->CloseVelmiraWebView(); // nothing left to close

    view->SignInWithVelmira();
    EXPECT_EQ(factory.pages.size(), 2u) << "the next attempt makes a new page";
}

TEST_F(MainMenuViewTest, APageThatCannotBeCreatedLeavesNoObjectAndTellsThePresenterNothing)
{
    factory.fail = true;
    // The factory's exception must not escape from this call; it would end the test here.
    view->SignInWithVelmira();
    runner.RunFrames(1);
    EXPECT_FALSE(HasWebViewObject());
    EXPECT_EQ(presenter.presented, 0);
    EXPECT_FALSE(close->ActiveSelf());

    // The failed attempt must leave nothing behind that blocks the next one, so the same view now
    // succeeds.
    factory.fail = false;
    view->SignInWithVelmira();
    EXPECT_EQ(presenter.presented, 1);
}
