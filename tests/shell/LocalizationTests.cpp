// Localization: the phrase table's look-up rules and the language chosen from the system language.
#include "ShellFixture.h"

#include "core/PlayerPrefsKey.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "shell/PhraseTable.h"
#include "shell/Settings.h"

#include <cstdlib>
#include <filesystem>

using namespace UI;
using ShellTests::ShellFixture;

namespace {

PhraseTable const table = PhraseTable::Parse("Привет|Привет|Hello|你好\n"
                                             "Error|Ошибка|Error|错误\n"
                                             "025|ноль двадцать пять|oh twenty-five|零二五\n"
                                             "two|только два\n"
                                             "lines|Одна\\nДве|One\\nTwo|一\\n二");

struct Case {
    char const* phrase;
    int language;
    bool hashtag;
    char const* expected;
};

} // namespace

TEST(PhraseTable, LooksPhrasesUpByAnyCellIgnoringCase)
{
    Case const cases[] = {
        { "Привет", 1, false, "Hello" }, { "hello", 2, false, "你好" }, // found in language 1's column, any case
        { "ПРИВЕТ", 0, false, "Привет" }, // Cyrillic letters compared without case too
        { "错误", 1, false, "Error" }, { "25", 1, false, "25" }, // a canonical integer is never translated
        { "-7", 1, false, "-7" }, { "025", 1, false, "oh twenty-five" }, // a leading zero is not canonical
        { "two", 1, false, "" }, // no cell for language 1
        { "two", 0, false, "только два" }, { "", 1, true, "" },
        { "Одна\nДве", 2, false, "一\n二" }, // line breaks travel as "\n" in the table
        { "missing", 1, false, "missing" }, { "missing", 1, true, "#missing" },
        { "#missing", 1, true, "#missing" }, // a marked miss is looked up without its mark
        { "#Привет", 1, false, "Hello" }, { "Не\nнайдено", 1, false, "Не\nнайдено" }, // an untranslated message keeps its breaks
        { "Ник#1", 1, false, "Ник#1" }, // an inner "#" is part of the text
    };
    for (auto const& c : cases)
        EXPECT_EQ(table.Translate(c.phrase, c.language, c.hashtag), c.expected) << c.phrase << " / " << c.language;
}

TEST(PhraseTable, TheShippedTableHasFourCellsOnEveryRowAndCoversTheMessages)
{
    auto const text = Platform::Engine::Resources::LoadText("Localization/Localization");
    ASSERT_TRUE(text.has_value());
    auto const shipped = PhraseTable::Parse(*text);
    for (auto const& row : shipped.Rows())
        EXPECT_TRUE(row.size() == 4 || (row.size() == 1 && row[0].empty())) << row[0];
    EXPECT_EQ(shipped.Translate("Экран {0} отсутствует на сцене", 1, false), "Screen {0} is not in the scene");
    EXPECT_EQ(shipped.Translate("Error", 2, false), "错误");
    EXPECT_EQ(shipped.Translate("Недостаточно FUR. Нужно еще {0}.", 1, false), "Not enough FUR. You need {0} more.");
}

namespace {

// Sets the locale variables for one test and restores them.
class ScopedLocale {
public:
    explicit ScopedLocale(char const* locale)
    {
        for (char const* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
            char const* old = std::getenv(name);
            _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale()
    {
        for (auto const& [name, value] : _saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

struct SettingsTest : ShellFixture {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("runeholm-prefs-" + std::to_string(::getpid()));
    Platform::Engine::PlayerPrefs prefs { file };
    ~SettingsTest() override
    {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
};

} // namespace

TEST_F(SettingsTest, TheSystemLanguageChoosesTheLanguageAtEveryCreation)
{
    struct {
        char const* locale;
        int language;
    } const cases[] = { { "ru_RU.UTF-8", 0 }, { "en_GB.UTF-8", 1 }, { "de_DE", 1 }, { "zh_CN.UTF-8", 2 }, { "zh_TW", 2 } };
    for (auto const& c : cases) {
        ScopedLocale locale(c.locale);
        prefs.SetInt(Data::PlayerPrefsKey::LanguageId, 7); // an earlier choice loses
        auto& object = engine.CreateObject("Settings");
        auto& settings = object.AddComponent<Settings>(prefs);
        EXPECT_EQ(prefs.GetInt(Data::PlayerPrefsKey::LanguageId), c.language) << c.locale;
        EXPECT_EQ(Settings::instance(), &settings);
        engine.Destroy(object);
        runner.RunFrames(1);
    }
}

// A logout empties the preference store under a live Settings; the language must not fall back
// to 1 for the rest of the run.
TEST_F(SettingsTest, ALanguageClearedByLogoutComesBackFromTheSystemLanguage)
{
    struct {
        char const* locale;
        int language;
        char const* power;
        int afterChange;
    } const cases[] = { { "ru_RU.UTF-8", 0, "Сила", 1 }, { "zh_CN.UTF-8", 2, "战力", 2 }, { "en_US.UTF-8", 1, "Power", 0 } };
    for (auto const& c : cases) {
        ScopedLocale locale(c.locale);
        auto& object = engine.CreateObject("Settings");
        auto& settings = object.AddComponent<Settings>(prefs);
        prefs.DeleteAll();
        EXPECT_EQ(settings.GetTranslatedPhrase("Сила"), c.power) << c.locale;
        EXPECT_EQ(prefs.GetInt(Data::PlayerPrefsKey::LanguageId, -1), c.language) << c.locale;
        prefs.DeleteAll();
        settings.ChangeLanguage(); // switches from the language shown, not from a missing 0
        EXPECT_EQ(prefs.GetInt(Data::PlayerPrefsKey::LanguageId, -1), c.afterChange) << c.locale;
        engine.Destroy(object);
        runner.RunFrames(1);
    }
}

TEST_F(SettingsTest, TranslatesScreenSubtreesAndSwitchesLanguages)
{
    ScopedLocale locale("en_US.UTF-8");
    auto& panel = Box("panel", {}, { 500, 500 });
    auto& title = Box("title", {}, { 500, 100 }, &panel).AddComponent<Platform::Ui::Text>("Ошибка");
    auto& deep = Box("deep", {}, { 500, 100 }, &title.GetGameObject()).AddComponent<Platform::Ui::Text>("Закрыть");
    auto& object = engine.CreateObject("Settings");
    auto& settings = object.AddComponent<Settings>(prefs);
    settings.ForTranslate.push_back(&panel);
    runner.RunFrames(1); // Start translates
    EXPECT_EQ(title.GetText(), "Error");
    EXPECT_EQ(deep.GetText(), "Close");
    settings.ChangeLanguage(); // 1 becomes 0
    EXPECT_EQ(title.GetText(), "Ошибка");
    settings.SetLanguage(2);
    EXPECT_EQ(deep.GetText(), "关闭");
    settings.ChangeLanguage(); // any other value stays
    EXPECT_EQ(prefs.GetInt(Data::PlayerPrefsKey::LanguageId), 2);
    EXPECT_EQ(Settings::GetTranslatedPhraseIfPossible("Сила"), "战力");
    engine.Destroy(object);
    runner.RunFrames(1);
    EXPECT_EQ(Settings::GetTranslatedPhraseIfPossible("Сила"), "Сила");
}
