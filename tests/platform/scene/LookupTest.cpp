#include "platform/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Marker : public Behaviour {};
class SpecialMarker : public Marker {};
class Unused : public Component {};
class Drawable final : public Component {};
// An interface a behaviour implements beside its engine base, as the game's do.
class Sounding {
public:
    virtual ~Sounding() = default;
};
class Speaker : public Behaviour, public Sounding {};

// A small scene:
//   Canvas           tag "UI"
//     Menu           tag "UI", inactive
//       Start        tag "Button"
//     Shop           tag "Button"
//   Player           tag "Player"
//   Sleeper          inactive, tag "Player"
class LookupTest : public SceneFixture {
protected:
    // Members initialise in the order they are declared, not the order written here, so each
    // parent must stay declared above its children: _menu takes the address of _canvas, and _start
    // that of _menu.
    LookupTest()
        : _canvas(Tagged("Canvas", "UI")), _menu(Tagged("Menu", "UI", &_canvas)),
          _start(Tagged("Start", "Button", &_menu)), _shop(Tagged("Shop", "Button", &_canvas)),
          _player(Tagged("Player", "Player")), _sleeper(Tagged("Sleeper", "Player")) {
        // Start is never switched off itself. It counts as inactive only because its parent is,
        // which lets the tests below tell the two cases apart.
        _menu.SetActive(false);
        _sleeper.SetActive(false);
    }

    // The scene owns the object; the reference returned is good until the scene destroys it. A
    // null parent makes a root.
    GameObject& Tagged(std::string name, std::string tag, GameObject* parent = nullptr) {
        GameObject& object = GetScene().CreateObject(std::move(name), parent);
        object.SetTag(std::move(tag));
        return object;
    }

    GameObject& _canvas;
    GameObject& _menu;
    GameObject& _start;
    GameObject& _shop;
    GameObject& _player;
    GameObject& _sleeper;
};

TEST_F(LookupTest, FindObjectOfTypeTakesTheFirstCreatedOnAnActiveObject) {
    // The two inactive objects get their markers first, so a lookup that ignored activity would
    // return the wrong one at once.
    _sleeper.AddComponent<Marker>();
    _start.AddComponent<Marker>();
    // A component of a derived type also answers to a lookup by its base, so this one is the first
    // match for both types.
    auto& onShop = _shop.AddComponent<SpecialMarker>();
    auto& onPlayer = _player.AddComponent<Marker>();

    EXPECT_EQ(GetScene().FindObjectOfType<Marker>(), &onShop);
    EXPECT_EQ(GetScene().FindObjectOfType<SpecialMarker>(), &onShop);
    EXPECT_THAT(GetScene().FindObjectsOfType<Marker>(), ElementsAre(&onShop, &onPlayer));
    EXPECT_EQ(GetScene().FindObjectOfType<Unused>(), nullptr);
}

TEST_F(LookupTest, FindObjectOfTypeReachesInactiveObjectsWhenAsked) {
    auto& onSleeper = _sleeper.AddComponent<Marker>();
    auto& onStart = _start.AddComponent<Marker>();

    EXPECT_EQ(GetScene().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(GetScene().FindObjectOfType<Marker>(true), &onSleeper);
    // The order is that in which the components were added, not that of the tree, where Start
    // comes before Sleeper.
    EXPECT_THAT(GetScene().FindObjectsOfType<Marker>(true), ElementsAre(&onSleeper, &onStart));
}

TEST_F(LookupTest, FindObjectOfTypeFindsDisabledComponents) {
    auto& disabled = _player.AddComponent<Marker>();
    // Only the component is off; its object stays active, and that is what the lookup goes by.
    disabled.SetEnabled(false);

    EXPECT_EQ(GetScene().FindObjectOfType<Marker>(), &disabled);
}

TEST_F(LookupTest, FindObjectOfTypeSkipsDestroyedObjects) {
    // Added first, so this marker would win over the survivor if it were still listed.
    _shop.AddComponent<Marker>();
    auto& survivor = _player.AddComponent<Marker>();
    GetScene().Destroy(_shop);
    StepFrames(1);

    EXPECT_EQ(GetScene().FindObjectOfType<Marker>(), &survivor);
}

TEST_F(LookupTest, AnInterfaceLookupFollowsComponentsAndActivationAsTheyChange) {
    // Each lookup follows the one before, so a list kept from an earlier lookup must follow every
    // change in between.
    Scene& scene = GetScene();
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(), nullptr);

    auto& onShop = _shop.AddComponent<Speaker>();
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(), static_cast<Sounding*>(&onShop));
    auto& onSleeper = _sleeper.AddComponent<Speaker>();
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(true), static_cast<Sounding*>(&onShop));

    _shop.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(), nullptr);
    _sleeper.SetActive(true);
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(), static_cast<Sounding*>(&onSleeper));

    scene.Destroy(_sleeper);
    StepFrames(1);
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Sounding>(true), static_cast<Sounding*>(&onShop));
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), nullptr) << "a speaker is no marker";
}

TEST_F(LookupTest, TheListOfAFinalTypeFollowsComponentsAsTheyComeAndGo) {
    // Gathers the list by visiting, and checks on each call that the other two lookups agree with
    // it, in content and in order.
    const auto listed = [this](bool includeInactive) {
        std::vector<Drawable*> found;
        GetScene().ForEachComponentOfFinalType<Drawable>(
            [&](Drawable& drawable) { found.push_back(&drawable); }, includeInactive);
        EXPECT_EQ(found, GetScene().FindObjectsOfType<Drawable>(includeInactive));
        // A final type's lookup goes through its list and finds the first there.
        EXPECT_EQ(GetScene().FindObjectOfType<Drawable>(includeInactive),
                  found.empty() ? nullptr : found.front());
        return found;
    };
    EXPECT_THAT(listed(true), IsEmpty());

    auto& onPlayer = _player.AddComponent<Drawable>();
    auto& onStart = _start.AddComponent<Drawable>();
    auto& onShop = _shop.AddComponent<Drawable>();
    // A component of another type on a listed object must not show up in the list.
    _shop.AddComponent<Unused>();
    EXPECT_THAT(listed(false), ElementsAre(&onPlayer, &onShop));
    EXPECT_THAT(listed(true), ElementsAre(&onPlayer, &onStart, &onShop));

    GetScene().Destroy(_player);
    auto& late = GetScene().CreateObject("Late").AddComponent<Drawable>();
    // Destroyed at the end of the frame; the new one lists last at once.
    EXPECT_THAT(listed(true), ElementsAre(&onPlayer, &onStart, &onShop, &late));
    StepFrames(1);
    EXPECT_THAT(listed(true), ElementsAre(&onStart, &onShop, &late));
    // Start and Shop go with their ancestor, so _start and _shop must not be used after the next
    // step.
    GetScene().Destroy(_canvas);
    StepFrames(1);
    EXPECT_THAT(listed(true), ElementsAre(&late));
}

TEST_F(LookupTest, FindWithTagSkipsInactiveObjects) {
    EXPECT_EQ(GetScene().FindWithTag("UI"), &_canvas);
    // Start carries this tag too and stands earlier in the tree, but its inactive parent hides it.
    EXPECT_EQ(GetScene().FindWithTag("Button"), &_shop);
    EXPECT_EQ(GetScene().FindWithTag("Player"), &_player);
    EXPECT_EQ(GetScene().FindWithTag("Enemy"), nullptr);

    // Swaps which of the two objects tagged "Player" is active; the answer has to follow at once,
    // with no frame stepped.
    _player.SetActive(false);
    _sleeper.SetActive(true);
    EXPECT_EQ(GetScene().FindWithTag("Player"), &_sleeper);
}

TEST_F(LookupTest, FindAllWithTagListsActiveObjectsParentsFirst) {
    _menu.SetActive(true);
    _sleeper.SetActive(true);

    // Start is deeper than Shop but comes first, because Menu's whole branch is listed before
    // Menu's next sibling.
    EXPECT_THAT(GetScene().FindAllWithTag("Button"), ElementsAre(&_start, &_shop));
    EXPECT_THAT(GetScene().FindAllWithTag("UI"), ElementsAre(&_canvas, &_menu));
    EXPECT_THAT(GetScene().FindAllWithTag("Player"), ElementsAre(&_player, &_sleeper));

    // Both buttons are still switched on themselves; the inactive root above them is enough to
    // hide them.
    _canvas.SetActive(false);
    EXPECT_THAT(GetScene().FindAllWithTag("Button"), IsEmpty());
}

struct PathCase {
    std::string Path;
    // The name of the object expected, or empty for none.
    std::string Found;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PathCase. Failures then show the path.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << '"' << c.Path << '"';
}

class FindPathTest : public LookupTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FindPathTest, FindsObjectsByTheirPathOfNames) {
    GameObject* found = GetScene().Find(GetParam().Path);

    if (GetParam().Found.empty()) {
        EXPECT_EQ(found, nullptr);
    } else {
        // An assertion that ends the test here, since the next line reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), GetParam().Found);
    }
}

// A path starts at a root and names every level: "Canvas/Start" misses because Menu is left out,
// and "Menu" because it is no root. Unlike the tag lookups, paths reach inactive objects, such as
// Sleeper and Start.
INSTANTIATE_TEST_SUITE_P(Paths, FindPathTest,
                         ::testing::Values(PathCase{"Canvas", "Canvas"}, PathCase{"Player", "Player"},
                                           PathCase{"Canvas/Shop", "Shop"},
                                           PathCase{"Canvas/Menu/Start", "Start"},
                                           PathCase{"Sleeper", "Sleeper"}, PathCase{"Canvas/Start", ""},
                                           PathCase{"Menu", ""}, PathCase{"Canvas/Menu/Start/Deeper", ""},
                                           PathCase{"Nowhere", ""}, PathCase{"", ""}));

} // namespace
} // namespace roomfall

namespace roomfall {
namespace {

TEST_F(SceneFixture, SetSiblingIndexReordersChildrenAndClampsPastTheEnd) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& a = GetScene().CreateObject("A", &parent);
    GameObject& b = GetScene().CreateObject("B", &parent);
    GameObject& c = GetScene().CreateObject("C", &parent);

    // From A, B, C to C, A, B: the others keep their order and move up by one.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&parent.Child(0), &c);
    EXPECT_EQ(&parent.Child(1), &a);
    EXPECT_EQ(&parent.Child(2), &b);

    // With three children the last index is 2, so 99 ends there and the order is A, B, C again.
    c.SetSiblingIndex(99);
    EXPECT_EQ(&parent.Child(2), &c);
    EXPECT_EQ(c.SiblingIndex(), 2u);
    EXPECT_EQ(a.SiblingIndex(), 0u);
}

TEST_F(SceneFixture, SetAsLastSiblingMovesAChildOrARootLast) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& a = GetScene().CreateObject("A", &parent);
    GameObject& b = GetScene().CreateObject("B", &parent);
    a.SetAsLastSibling();
    EXPECT_EQ(&parent.Child(0), &b);
    EXPECT_EQ(&parent.Child(1), &a);

    GameObject& root = GetScene().CreateObject("Root");
    parent.SetAsLastSibling();
    const auto roots = GetScene().Roots();
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots[roots.size() - 2].get(), &root);
    EXPECT_EQ(roots.back().get(), &parent);
    EXPECT_EQ(parent.ChildCount(), 2u) << "the children move with it";
}

} // namespace
} // namespace roomfall
