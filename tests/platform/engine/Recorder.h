// Recorder: a component that writes every lifecycle call it receives into a shared journal.
#pragma once

#include "platform/engine/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace EngineTests {

using Journal = std::vector<std::string>;

// Appends one entry per received call to a journal shared with the test, so that the order of
// calls across several components can be compared as one list, and counts updates separately so
// that the number survives clearing the journal.
class Recorder : public Platform::Engine::Cloneable<Recorder> {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string name)
        : _journal(std::move(journal))
        , _name(std::move(name))
    {
    }

    std::string const& Label() const { return _name; }
    // Affects later entries only; those already written keep the old name.
    void SetLabel(std::string name) { _name = std::move(name); }
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(double) override
    {
        ++updates;
        Note("Update");
    }
    void LateUpdate(double) override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    // Gives entries such as "leaf.OnDisable", the exact text the tests compare with.
    void Note(std::string const& what) { _journal->push_back(_name + "." + what); }

    std::shared_ptr<Journal> _journal;
    std::string _name;
};

} // namespace EngineTests
