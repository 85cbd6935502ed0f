// Container: single instances, scopes, several contracts for one object, lists, optional bindings.
#include "platform/di/Container.h"

#include <gtest/gtest.h>

using Platform::Di::Container;
using Platform::Di::DiException;

namespace {

// Exercises a dependency container through small contracts and implementations that make its
// behaviour visible from outside. Repository counts constructions, Presenter gathers its
// collaborators in Inject, and the Tracked types log their destruction. The tests bind contracts
// in one scope or in a parent and child pair, resolve them, and compare addresses, counts and logs
// to tell shared objects from new ones. Parents are declared before their children and so are
// destroyed after them.
struct IRepository {
    virtual ~IRepository() = default;
    virtual int Id() const = 0;
};
struct IDelegate {
    virtual ~IDelegate() = default;
    virtual std::string Who() const = 0;
};
struct IPresenter {
    virtual ~IPresenter() = default;
};
struct IAppleOnly {
    virtual ~IAppleOnly() = default;
};

// Shared by every Repository in the process, so a test compares with a value read beforehand
// rather than with zero.
int nextId = 0;

struct Repository : IRepository {
    int id = ++nextId;
    int Id() const override { return id; }
};

struct View {
    std::string name;
};

// Built with its view as constructor argument, everything else injected.
struct Presenter : IPresenter, IDelegate {
    explicit Presenter(View& v)
        : view(v)
    {
    }
    View& view;
    IRepository* repository = nullptr;
    // Starts as a non-null marker that is not to be dereferenced. A later null therefore proves
    // that Inject ran and stored the empty result of TryResolve.
    IAppleOnly* optional = reinterpret_cast<IAppleOnly*>(&view);
    void Inject(Container& c)
    {
        repository = &c.Resolve<IRepository>();
        optional = c.TryResolve<IAppleOnly>();
    }
    std::string Who() const override { return "presenter of " + view.name; }
};

struct Other : IDelegate {
    std::string Who() const override { return "other"; }
};

// Records its destruction to check the scope frees what it built, newest first.
struct Tracked {
    explicit Tracked(std::vector<std::string>& log, std::string name)
        : _log(log)
        , _name(std::move(name))
    {
    }
    ~Tracked() { _log.get().push_back(_name); }
    // Refers to the test's own log, which has to outlive the object because the destructor still
    // writes to it.
    std::reference_wrapper<std::vector<std::string>> _log;
    std::string _name;
};
struct TrackedA : Tracked {
    using Tracked::Tracked;
};
struct TrackedB : Tracked {
    // The TrackedA parameter is not stored; it only forces an A to exist before B can be
    // constructed.
    explicit TrackedB(std::vector<std::string>& log, std::string name, TrackedA&)
        : Tracked(log, std::move(name))
    {
    }
};

} // namespace

TEST(Container, BindingsAreSingleInstancesBuiltOnFirstRequest)
{
    Container scope;
    int const before = nextId;
    scope.Bind<IRepository>().To<Repository>();
    EXPECT_EQ(nextId, before) << "nothing is built before it is asked for";
    auto& first = scope.Resolve<IRepository>();
    EXPECT_EQ(&scope.Resolve<IRepository>(), &first);
    EXPECT_EQ(nextId, before + 1);
}

TEST(Container, AChildScopeSeesItsParentAndANewChildBuildsItsOwnObjects)
{
    Container project;
    project.Bind<IRepository>().To<Repository>();
    View view { "main" };
    Presenter* firstPresenter = nullptr;
    IRepository* firstRepository = nullptr;
    {
        Container scene(project);
        // std::ref hands the constructor the caller's view itself, which the address check below
        // relies on.
        scene.Bind<IPresenter>().To<Presenter>(std::ref(view));
        auto& presenter = dynamic_cast<Presenter&>(scene.Resolve<IPresenter>());
        EXPECT_EQ(&presenter.view, &view);
        EXPECT_EQ(presenter.optional, nullptr) << "an absent optional collaborator is injected as empty";
        firstPresenter = &presenter;
        // Taken out before the scene scope ends; the repository belongs to the project scope and
        // so outlives the presenter.
        firstRepository = presenter.repository;
        EXPECT_FALSE(project.HasBinding<IPresenter>()) << "a parent never sees its child's bindings";
    }
    Container again(project);
    again.Bind<IPresenter>().To<Presenter>(std::ref(view));
    again.Bind<IDelegate>().To<Other>();
    auto& presenter = dynamic_cast<Presenter&>(again.Resolve<IPresenter>());
    EXPECT_EQ(presenter.repository, firstRepository) << "the project's object is the same in every scene";
    EXPECT_EQ(presenter.repository, &project.Resolve<IRepository>());
    (void)firstPresenter;
}

TEST(Container, OneObjectServesEveryContractItIsBoundTo)
{
    Container scope;
    scope.Bind<IRepository>().To<Repository>();
    View view { "city" };
    scope.Bind<IPresenter, IDelegate>().To<Presenter>(std::ref(view));
    auto& asPresenter = scope.Resolve<IPresenter>();
    auto& asDelegate = scope.Resolve<IDelegate>();
    // The two references address different base subobjects, so both are cast back to Presenter
    // before their addresses are compared.
    EXPECT_EQ(dynamic_cast<Presenter*>(&asPresenter), dynamic_cast<Presenter*>(&asDelegate));
    EXPECT_EQ(asDelegate.Who(), "presenter of city");
}

TEST(Container, ResolveAllListsEveryBindingAndResolveRefusesToGuess)
{
    Container project;
    project.Bind<IDelegate>().To<Other>();
    Container scene(project);
    View view { "v" };
    scene.Bind<IRepository>().To<Repository>();
    scene.Bind<IPresenter, IDelegate>().To<Presenter>(std::ref(view));
    scene.Bind<IDelegate>().To<Other>();
    // The scope's own bindings come first, in the order they were made, then the parent's:
    // Presenter, the scene's Other, the project's Other.
    auto all = scene.ResolveAll<IDelegate>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Who(), "presenter of v");
    EXPECT_EQ(all[1]->Who(), "other");
    EXPECT_EQ(all[2], &project.Resolve<IDelegate>());
    // The scene itself holds two bindings for IDelegate, so a single answer would be ambiguous.
    EXPECT_THROW(scene.Resolve<IDelegate>(), DiException);
}

TEST(Container, MissingBindingsThrowOrComeBackEmpty)
{
    Container scope;
    EXPECT_EQ(scope.TryResolve<IRepository>(), nullptr);
    EXPECT_TRUE(scope.ResolveAll<IRepository>().empty());
    try {
        scope.Resolve<IRepository>();
        FAIL();
    } catch (DiException const& e) {
        EXPECT_NE(std::string(e.what()).find("IRepository"), std::string::npos) << e.what();
    }
    // A binding to an absent object: consumers fail when they use it, optional ones see null.
    scope.Bind<IRepository>().ToInstance(static_cast<Repository*>(nullptr));
    EXPECT_THROW(scope.Resolve<IRepository>(), DiException);
    EXPECT_EQ(scope.TryResolve<IRepository>(), nullptr);
}

TEST(Container, InstancesAreHandedOutAsTheyAreAndFactoriesReceiveTheScope)
{
    Container scope;
    Repository existing;
    scope.Bind<IRepository, Repository>().ToInstance(existing);
    EXPECT_EQ(&scope.Resolve<IRepository>(), &existing);
    EXPECT_EQ(&scope.Resolve<Repository>(), &existing);

    Container child(scope);
    int calls = 0;
    // The factory is given the child and finds IRepository through it in the parent.
    child.Bind<IDelegate>().ToFactory<Other>([&](Container& c) {
        ++calls;
        EXPECT_EQ(&c.Resolve<IRepository>(), &existing);
        return std::make_unique<Other>();
    });
    // Two lookups with one factory call show that an object made by a factory is kept and shared
    // too.
    EXPECT_EQ(&child.Resolve<IDelegate>(), &child.Resolve<IDelegate>());
    EXPECT_EQ(calls, 1);
}

TEST(Container, TheScopeFreesWhatItBuiltNewestFirst)
{
    std::vector<std::string> log;
    {
        Container scope;
        scope.Bind<TrackedA>().ToSelf(std::ref(log), std::string("a"));
        // Asking for B makes its factory resolve A, so A is complete before B. Freed in reverse,
        // the log reads b, then a.
        scope.Bind<TrackedB>().ToFactory<TrackedB>(
            [&](Container& c) { return std::make_unique<TrackedB>(log, "b", c.Resolve<TrackedA>()); });
        scope.Resolve<TrackedB>();
    }
    EXPECT_EQ(log, (std::vector<std::string> { "b", "a" }));
}

TEST(Container, ACircularConstructionIsReportedNotRecursedForever)
{
    Container scope;
    // The factory asks for the contract it is currently building. Without a check the two would
    // call each other endlessly; instead the failure surfaces at the outer Resolve as a
    // DiException.
    scope.Bind<IRepository>().ToFactory<Repository>([](Container& c) {
        c.Resolve<IRepository>();
        return std::make_unique<Repository>();
    });
    EXPECT_THROW(scope.Resolve<IRepository>(), DiException);
}
