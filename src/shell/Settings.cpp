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
Platform::Engine::Ref<Settings> live;
} // namespace

Settings::Settings() : _prefs(&Platform::Engine::PlayerPrefs::Default()) { }

Settings* Settings::instance() { return live.Get(); }

void Settings::Awake()
{
    LoggerUtils::CustomLogger::SetEnabled(Data::EnvironmentConst::enableConsoleLogs());
    if (live && live.Get() != this)
        LoggerUtils::CustomLogger::LogError("More than one Settings");
    else
        live = this;

    using Platform::Engine::SystemLanguage;
    auto const language = Platform::Engine::Application::GetSystemLanguage();
    int const number = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified
            || language == SystemLanguage::ChineseTraditional
        ? 2
        : language == SystemLanguage::Russian ? 0 : 1;
    _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, number);

    Parsed = PhraseTable::Parse(Platform::Engine::Resources::LoadText("Localization/Localization").value_or(""));
}

void Settings::Start() { TranslateForTranslate(); }

int Settings::Language() const
{
    return _prefs->HasKey(Data::PlayerPrefsKey::LanguageId) ? static_cast<int>(_prefs->GetInt(Data::PlayerPrefsKey::LanguageId)) : 1;
}

std::string Settings::GetTranslatedPhrase(std::string const& Phrase) const { return Parsed.Translate(Phrase, Language(), AddHashtag); }

std::string Settings::GetTranslatedPhraseIfPossible(std::string const& phrase)
{
    auto* settings = instance();
    return settings ? settings->GetTranslatedPhrase(phrase) : phrase;
}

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

void Settings::SetLanguage(int Num)
{
    _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, Num);
    TranslateForTranslate();
}

void Settings::ChangeLanguage()
{
    auto const current = _prefs->GetInt(Data::PlayerPrefsKey::LanguageId, 0);
    if (current == 1)
        _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, 0);
    else if (current == 0)
        _prefs->SetInt(Data::PlayerPrefsKey::LanguageId, 1);
    TranslateForTranslate();
}

} // namespace UI
