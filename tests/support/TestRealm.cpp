// TestRealm: folder, start and settings, admin commands.
#include "support/TestRealm.h"

#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "platform/services/ChildProcess.h"

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::map<std::string, std::string> const& values)
    {
        for (auto const& [key, value] : values) {
            char const* old = std::getenv(key.c_str());
            _previous[key] = old ? std::optional<std::string>(old) : std::nullopt;
            setenv(key.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment()
    {
        for (auto const& [key, value] : _previous)
            value ? setenv(key.c_str(), value->c_str(), 1) : unsetenv(key.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> _previous;
};

} // namespace

TestRealm::TestRealm(std::string const& name)
    : _program(Platform::Services::EmbeddedRealm::LocateProgram())
    , _folder(fs::temp_directory_path() / ("rh-" + name + "-" + std::to_string(getpid())))
{
    fs::remove_all(_folder);
    fs::create_directories(_folder);
}

TestRealm::~TestRealm()
{
    _realm.reset();
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

TestRealm* TestRealm::OpenForSuite(std::string const& name)
{
    auto* realm = new TestRealm(name);
    if (realm->Available())
        realm->Start();
    return realm;
}

void TestRealm::CloseSuite(TestRealm*& realm)
{
    delete realm;
    realm = nullptr;
}

void TestRealm::Start(std::map<std::string, std::string> const& environment)
{
    _realm.reset();
    {
        // The realm reads its environment when it starts; the variables go again at once, so the
        // next start (and the rest of the test) sees the defaults.
        // Procedural hero pictures unless a test asks for the art set: painting them takes seconds.
        auto withArt = environment;
        withArt.emplace("RUNEHOLM_ART_DIR", "");
        ScopedEnvironment const scoped(withArt);
        _realm = std::make_unique<Platform::Services::EmbeddedRealm>(_program, Database());
    }
    UseAsServer();
}

void TestRealm::UseAsServer() const
{
    auto& settings = Data::DeploymentSettings::Current();
    settings.Set(Data::DeploymentSettings::API_BASE_URL, _realm->Url());
    settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, _realm->Url() + "/identity");
    Data::EnvironmentConst::Reset();
}

int TestRealm::Admin(std::vector<std::string> const& arguments) const
{
    std::vector<std::string> argv = { _program, "admin", "--db", Database().string() };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Platform::Services::ChildProcess admin(argv);
    std::string line;
    while (admin.ReadLine(line)) { }
    return admin.Finish();
}

} // namespace TestSupport
