// The view manager: one view per layer, replacement, and the errors callers rely on.
#include "ShellFixture.h"

#include "shell/NullReferenceException.h"
#include "shell/ViewManager.h"

using namespace Platform;
using namespace UI;
using ShellTests::ShellFixture;

namespace {

// Checks how the view manager shows, replaces and hides views, and which exception each misuse
// raises. Each test registers templates in a manager's prefab list, gives a layer a root object
// and then calls the manager by key. The fixture's `screenRoot` stands in for the scene, so its
// children show which views exist.
struct TestView final : Engine::Cloneable<TestView, BaseView> { };

struct ViewManagerTest : ShellFixture {
    Engine::GameObject& screenRoot = Box("ScreenRoot", {}, { 1080, 1920 });
    ViewManager& manager = engine.CreateObject("ViewManager").AddComponent<ViewManager>();

    // The prefab list stores pointers, so the template must come from the engine and outlive the
    // manager's use of it; here it lives as long as the fixture's engine keeps it.
    TestView& Template(ViewKey key, ViewLayer layer, std::string name)
    {
        auto& object = engine.CreateTemplate(std::move(name));
        auto& view = object.AddComponent<TestView>();
        view._key = key;
        view._layer = layer;
        return view;
    }
    std::size_t Shown() const
    {
        std::size_t count = 0;
        // A destroyed view can stay in the child list until a frame runs, so only children not
        // marked destroyed count.
        for (std::size_t i = 0; i < screenRoot.ChildCount(); ++i)
            count += !screenRoot.Child(i).IsDestroyed();
        return count;
    }
};

} // namespace

TEST_F(ViewManagerTest, ShowingTwiceLeavesExactlyOneViewTheSecond)
{
    manager._prefabs->_views.push_back(&Template(ViewKey::MaintenanceScreen, ViewLayer::Screen, "Maintenance"));
    manager._layers[ViewLayer::Screen].Root = &screenRoot;
    manager.ShowView(ViewKey::MaintenanceScreen);
    auto* first = manager._layers[ViewLayer::Screen].CurrentView.Get();
    manager.ShowView(ViewKey::MaintenanceScreen);
    auto* second = manager._layers[ViewLayer::Screen].CurrentView.Get();
    EXPECT_NE(first, second);
    // The first view is already marked destroyed here; the frame that follows removes it from the
    // parent's list.
    EXPECT_EQ(Shown(), 1u);
    runner.RunFrames(1);
    EXPECT_EQ(screenRoot.ChildCount(), 1u);
    EXPECT_EQ(&screenRoot.Child(0), &second->GetGameObject());
    manager.HideView(ViewKey::MaintenanceScreen);
    runner.RunFrames(1);
    EXPECT_EQ(screenRoot.ChildCount(), 0u);
}

TEST_F(ViewManagerTest, FailuresCarryTheirMessages)
{
    // The list is not empty, but its only key is None, so the lookup itself has to fail.
    manager._prefabs->_views.push_back(&Template(ViewKey::None, ViewLayer::Screen, "Unregistered"));
    try {
        manager.ShowView(ViewKey::MaintenanceScreen);
        FAIL();
    } catch (NullReferenceException const& e) {
        EXPECT_STREQ(e.what(), "No MaintenanceScreen screen in ScreenPrefabMap!");
    }

    ViewManager& other = engine.CreateObject("Other").AddComponent<ViewManager>();
    other._prefabs->_views.push_back(&Template(ViewKey::MaintenanceScreen, ViewLayer::Window, "Maintenance"));
    EXPECT_THROW(other.ShowView(ViewKey::MaintenanceScreen), std::out_of_range); // no Window layer
    other._layers[ViewLayer::Window].Root = &screenRoot;
    try {
        // The prefab and the layer both exist now, but no view has been shown, so hiding is the
        // error.
        other.HideView(ViewKey::MaintenanceScreen);
        FAIL();
    } catch (NullReferenceException const& e) {
        EXPECT_STREQ(e.what(), "Экран MaintenanceScreen отсутствует на сцене");
    }
    other.ShowView(ViewKey::MaintenanceScreen);
    auto& layer = other._layers[ViewLayer::Window];
    try {
        // Calling the layer directly skips the replacement done by ShowView, so the occupied layer
        // refuses and names its root object.
        layer.SpawnView(*other._prefabs->operator[](ViewKey::MaintenanceScreen));
        FAIL();
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Layer is not empty: ScreenRoot");
    }
}

TEST_F(ViewManagerTest, ADuplicateKeyIsAnErrorOfTheAsset)
{
    manager._prefabs->_views.push_back(&Template(ViewKey::MaintenanceScreen, ViewLayer::Screen, "A"));
    manager._prefabs->_views.push_back(&Template(ViewKey::MaintenanceScreen, ViewLayer::Screen, "B"));
    // Adding the second template raises nothing; the duplicate is reported when the key is looked
    // up.
    EXPECT_THROW((*manager._prefabs)[ViewKey::MaintenanceScreen], std::invalid_argument);
}
