// Settings: creation steps, look-ups and subtree translation.
#include "shell/Settings.h"

#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"
#include "core/PlayerPrefsKey.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"

namespace UI {

namespace {
// Loads the phrase table and stores the language number when the object awakes, then translates
// the listed subtrees at start and after each language change. Look-ups read the language from the
// preference store each time, so a change there takes effect at the next look-up. Labels keep no
// separate key: the text they show is itself the phrase looked up next time.
Platform::Engine::Ref<Settings> live;
} // namespace

Settings::Settings()
    : _prefs(&Platform::Engine::PlayerPrefs::Default())
{
}

Settings* Settings::instance()
{
    return live.Get();
}

namespace {

int SystemLanguageNumber()
{
    using Platform::Engine::SystemLanguage;
    auto const language = Platform::Engine::Application::GetSystemLanguage();
    if (language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified
        || language == SystemLanguage::ChineseTraditional)
        return 2;
    return language == SystemLanguage::Russian ? 0 : 1;
}

} // namespace

void Settings::Awake()
{
    // Comes first so that the duplicate error below already follows the configured log setting.
    LoggerUtils::CustomLogger::SetEnabled(Data::EnvironmentConst::enableConsoleLogs());
    if (live && live.Get() != this)
        LoggerUtils::CustomLogger::LogError("More than one Settings");
    else
        live = this;

    // Written without looking at the stored number, so each awakening replaces an earlier choice.
    _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, SystemLanguageNumber());

    // An absent resource parses as one empty row; look-ups then miss and hand the phrase back.
    Parsed = PhraseTable::Parse(Platform::Engine::Resources::LoadText("Localization/Localization").value_or(""));
}

void Settings::Start()
{
    TranslateForTranslate();
}

int Settings::Language() const
{
    // A logout empties the store under this object; the language comes back as at creation.
    if (!_prefs->HasKey(Data::PlayerPrefsKey::LanguageId))
        _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, SystemLanguageNumber());
    return static_cast<int>(_prefs->GetInt(Data::PlayerPrefsKey::LanguageId));
}

std::string Settings::GetTranslatedPhrase(std::string const& Phrase) const
{
    return Parsed.Translate(Phrase, Language(), AddHashtag);
}

std::string Settings::GetTranslatedPhraseIfPossible(std::string const& phrase)
{
    auto* settings = instance();
    return settings ? settings->GetTranslatedPhrase(phrase) : phrase;
}

// Walks the whole subtree below Parent but leaves a text on Parent itself alone. Empty labels are
// skipped, and a "#" added by a miss is stripped by the next look-up, so markers do not pile up.
void Settings::TranslateAllChildren(Platform::Engine::GameObject& Parent) const
{
    for (std::size_t i = 0; i < Parent.ChildCount(); ++i) {
        auto& child = Parent.Child(i);
        if (auto* text = child.GetComponent<Platform::Ui::Text>(); text && !text->GetText().empty())
            text->SetText(GetTranslatedPhrase(text->GetText()));
        if (child.ChildCount() > 0)
            TranslateAllChildren(child);
    }
}

void Settings::TranslateForTranslate() const
{
    for (auto const& ref : ForTranslate)
        if (auto* object = ref.Get())
            TranslateAllChildren(*object);
}

// Num must be a language the table has a column for: with any other number, matching labels become
// empty and later passes skip them.
void Settings::SetLanguage(int Num)
{
    _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, Num);
    TranslateForTranslate();
}

void Settings::ChangeLanguage()
{
    // Only 0 and 1 swap; any other number, such as 2, stays and the texts are just translated
    // again.
    auto const current = Language();
    if (current == 1)
        _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, 0);
    else if (current == 0)
        _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, 1);
    TranslateForTranslate();
}

} // namespace UI
