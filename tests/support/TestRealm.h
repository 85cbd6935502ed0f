// TestRealm: a runeholm-realm for integration tests, in a temporary folder, with the client's
// settings pointed at it.
#pragma once

#include "platform/services/EmbeddedRealm.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Suites keep one in a static (created in SetUpTestSuite) or on the stack of a test. When no realm
// program was built it starts nothing and Available() is false; tests then skip.
class TestRealm {
public:
    // The folder is `<temp>/rh-<name>-<pid>`, created empty and removed with this object.
    explicit TestRealm(std::string const& name);
    ~TestRealm();
    TestRealm(TestRealm const&) = delete;
    TestRealm& operator=(TestRealm const&) = delete;

    // A suite's shared realm, for SetUpTestSuite: started at once when the realm program was built.
    static TestRealm* OpenForSuite(std::string const& name);
    // For TearDownTestSuite: stops the realm, removes its folder and clears the suite's pointer.
    static void CloseSuite(TestRealm*& realm);

    bool Available() const { return !_program.empty(); }

    // (Re)starts the realm on the folder's database, with `environment` set for the realm alone,
    // and points the client's API and identity addresses at it.
    void Start(std::map<std::string, std::string> const& environment = {});
    void Stop() { _realm.reset(); }
    // Points the client's API and identity addresses at the running realm (Start does it too).
    void UseAsServer() const;

    std::string const& Url() const { return _realm->Url(); }
    std::filesystem::path const& Folder() const { return _folder; }
    std::filesystem::path Database() const { return _folder / "realm.db"; }

    // `runeholm-realm admin --db <database> <arguments>`; its exit status.
    int Admin(std::vector<std::string> const& arguments) const;

private:
    std::string _program;
    std::filesystem::path _folder;
    std::unique_ptr<Platform::Services::EmbeddedRealm> _realm;
};

} // namespace TestSupport
