// Settings: the phrase table, the language choice and the translation of screen texts.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/PhraseTable.h"

#include <string>
#include <vector>

namespace Platform::Engine {
class PlayerPrefs;
}

namespace UI {

// Created once per scene layout; the first live one is `instance`. Its creation switches the log
// on or off from the configuration, sets the language from the system language (Russian 0,
// Chinese 2, anything else 1) in the preference store, and reads "Localization/Localization".
// A language missing later (a logout empties the store) is set again from the system language
// when it is next read. Main thread only.
class Settings final : public Platform::Engine::Cloneable<Settings> {
public:
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> ForTranslate;
    bool AddHashtag = false;
    PhraseTable Parsed;

    // The preference store to keep the language in (the program's own by default).
    Settings();
    explicit Settings(Platform::Engine::PlayerPrefs& prefs)
        : _prefs(&prefs)
    {
    }

    static Settings* instance();

    std::string GetTranslatedPhrase(std::string const& Phrase) const;
    // The translation while a Settings object is live; the phrase as it is otherwise.
    static std::string GetTranslatedPhraseIfPossible(std::string const& phrase);
    void TranslateAllChildren(Platform::Engine::GameObject& Parent) const;
    void SetLanguage(int Num);
    void ChangeLanguage();
    // The stored language number; sets it from the system language first when it is absent.
    int Language() const;

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        for (auto& ref : ForTranslate)
            map.Remap(ref);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void TranslateForTranslate() const;
    Platform::Engine::PlayerPrefs* _prefs;
};

} // namespace UI
