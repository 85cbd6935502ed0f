// Application facts and resources: language from the locale, data folder, assets lookup.
#include "TempDir.h"

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform::Engine;
using EngineTests::TempDir;

namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    // Reads the old value before changing it, so the destructor can put it back. A null value
    // removes the variable, which differs from setting it to an empty string. The name is kept as
    // a bare pointer and has to outlive the object; the tests pass literals.
    ScopedEnv(char const* name, char const* value)
        : _name(name)
    {
        // Copied into a string, since the storage getenv returns may change with the next setenv.
        if (char const* old = std::getenv(name))
            _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    char const* _name;
    std::optional<std::string> _old;
};

} // namespace

// The language has to match as a whole part: "ru" is Russian but "rus" is not. For Chinese the
// region or script picks the variant, so zh_SG is simplified and zh_HK traditional, while plain zh
// stays general. Underscore and hyphen both separate, and an encoding suffix has no effect.
TEST(Application, LanguageOfLocale)
{
    struct Case {
        char const* locale;
        SystemLanguage expected;
    };
    for (auto const& [locale, expected] : std::initializer_list<Case> {
             { "ru_RU.UTF-8", SystemLanguage::Russian },
             { "ru", SystemLanguage::Russian },
             { "zh", SystemLanguage::Chinese },
             { "zh_CN.UTF-8", SystemLanguage::ChineseSimplified },
             { "zh_SG", SystemLanguage::ChineseSimplified },
             { "zh-Hans-CN", SystemLanguage::ChineseSimplified },
             { "zh_TW.Big5", SystemLanguage::ChineseTraditional },
             { "zh_HK.UTF-8", SystemLanguage::ChineseTraditional },
             { "zh_Hant_TW", SystemLanguage::ChineseTraditional },
             { "en_US.UTF-8", SystemLanguage::Other },
             { "C", SystemLanguage::Other },
             { "POSIX", SystemLanguage::Other },
             { "rus", SystemLanguage::Other },
         })
        EXPECT_EQ(Application::LanguageOfLocale(locale), expected) << locale;
}

TEST(Application, SystemLanguageTakesTheFirstSetLocaleVariable)
{
    // An empty LC_ALL counts as not set, so the choice falls to LC_MESSAGES, which wins over LANG.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "zh_TW.UTF-8");
    ScopedEnv lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
}

TEST(Application, PersistentDataPathIsCreatedUnderTheXdgDataHome)
{
    TempDir dir;
    // The temporary path lives until the constructor has returned, by which time setenv has copied
    // the value.
    ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() / "data").c_str());
    auto const path = Application::PersistentDataPath();
    EXPECT_EQ(path, dir.Path() / "data" / "runeholm");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(Resources, TextIsFoundWithOrWithoutItsExtensionAndNeverOutsideTheAssets)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "assets" / "Localization");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is loaded.
    std::ofstream(dir.Path() / "assets" / "Localization" / "Localization.csv") << "key;ru\n";
    // Gives "../secret" a real file to point towards, one level above the assets folder.
    std::ofstream(dir.Path() / "secret.txt") << "outside";
    ScopedEnv assets("RUNEHOLM_ASSETS_DIR", (dir.Path() / "assets").c_str());
    EXPECT_EQ(Resources::LoadText("Localization/Localization"), "key;ru\n");
    EXPECT_EQ(Resources::LoadText("Localization/Localization.csv"), "key;ru\n");
    EXPECT_EQ(Resources::LoadText("Localization/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("../secret"), std::nullopt);
    EXPECT_EQ(Resources::FindFont("Fonts/Main"), std::nullopt);
}
