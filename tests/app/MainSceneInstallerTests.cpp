// Tests that the main menu's scope hands out its sign-in and push-messaging services.
#include "app/MainSceneInstaller.h"
#include "app/ProjectInstaller.h"

#include "api/IHttpResponseHandler.h"
#include "main_menu/IConfiguratorService.h"
#include "main_menu/IFirebaseMessagesService.h"
#include "main_menu/IGoogleSignInService.h"
#include "main_menu/IVelmiraSignInService.h"
#include "main_menu/IAppleSignInService.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/DesktopFirebase.h"
#include "platform/services/IGoogleSignIn.h"

#include <gtest/gtest.h>

using namespace Runeholm::UI::MainMenu;

namespace {

// Accepts any status without acting on it, which is enough because no request is sent in this
// test.
struct AnyStatus final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

// A Google sign-in that finishes at once with an empty user and keeps the configuration it is
// given, so the services can be built without the real account dialog.
struct NoGoogle final : Platform::Services::IGoogleSignIn {
    std::optional<Platform::Services::GoogleSignInConfiguration> configuration;
    std::optional<Platform::Services::GoogleSignInConfiguration> const& Configuration() const override { return configuration; }
    void SetConfiguration(Platform::Services::GoogleSignInConfiguration value) override { configuration = value; }
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignIn() override { co_return Platform::Services::GoogleSignInUser {}; }
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignInSilently() override
    {
        co_return Platform::Services::GoogleSignInUser {};
    }
    void SignOut() override { }
    void Disconnect() override { }
};

} // namespace

// Builds a small project scope by hand with what the sign-in services take from outside, installs
// the main menu's bindings in a child scope and resolves the services through that child.
TEST(MainSceneInstaller, BindsTheSignInServicesAndPushMessagesButNoAppleOnTheDesktop)
{
    Platform::Di::Container project;
    Platform::Net::HttpClient client;
    AnyStatus statuses;
    NoGoogle google;
    // These bindings stand in the parent, as they do in the client, so the installer must find
    // them there and not bring its own.
    project.Bind<Platform::Net::HttpClient>().ToInstance(client);
    project.Bind<Runeholm::Data::IHttpResponseHandler>().ToInstance(statuses);
    project.Bind<Platform::Services::IGoogleSignIn>().ToInstance(google);
    // Unlike the three instances above, this one is made by the container when it is asked for.
    project.Bind<Platform::Services::IFirebase>().To<Platform::Services::DesktopFirebase>();
    Platform::Di::Container scene(project);
    Runeholm::Injections::MainSceneInstaller().InstallBindings(scene);

    auto& velmira = scene.Resolve<IVelmiraSignInService>();
    // A PKCE code verifier must have 43 to 128 characters; 43 is what 32 random bytes give in
    // unpadded base64url.
    EXPECT_GE(velmira.GenerateCodeVerifier().size(), 43u);
    (void)scene.Resolve<IGoogleSignInService>();
    (void)scene.Resolve<IFirebaseMessagesService>();
    (void)scene.Resolve<IConfiguratorService>();
    // A missing binding is the expected result here, so TryResolve is used: Resolve would throw.
    EXPECT_EQ(scene.TryResolve<IAppleSignInService>(), nullptr);
}
