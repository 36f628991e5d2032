/*
 * Tests how object trees are copied into a scene and how transforms combine through parents. The
 * fixture builds a turret outside the scene whose root component refers both into its own tree and
 * to a live player; the tests instantiate it and check that inner references move to the copy
 * while outer ones stay. The second half places objects with simple poses, yaw and uniform scale
 * only, and compares world poses with values worked out by hand. It then moves objects between
 * parents, with and without keeping the world pose.
 */
#include "platform/math/Rotation.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Describe lists the value names in the order of these enumerators, so a change here has to be
// made there too.
enum class Stance : std::int32_t { Idle, Chase, Flee };

// A component with a field of every kind a template can carry.
class Tuned : public Behaviour {
public:
    // Lists the fields that Instantiate is expected to carry over, and the method that a bound
    // call finds by name. The registered name can differ from the member's, as "Stance" does for
    // Pose. Fired and SelfWasTheCopyAtCreation are left out because they record what happens to
    // one instance.
    static void Describe(TypeBuilder& type) {
        type.Field("Armed", &Tuned::Armed)
            .Field("Ammo", &Tuned::Ammo)
            .Field("Speed", &Tuned::Speed)
            .Field("Label", &Tuned::Label)
            .Field("Offset", &Tuned::Offset)
            .Field("Tint", &Tuned::Tint)
            .Field("Stance", &Tuned::Pose, {"Idle", "Chase", "Flee"})
            .Field("Self", &Tuned::Self)
            .Field("Part", &Tuned::Part)
            .Field("Peer", &Tuned::Peer)
            .Field("Target", &Tuned::Target)
            .Field("OnFire", &Tuned::OnFire)
            .Method("Fire", &Tuned::Fire);
    }

    bool Armed = false;
    int Ammo = 0;
    float Speed = 0.0f;
    std::string Label;
    glm::vec3 Offset{0.0f};
    glm::vec4 Tint{0.0f};
    Stance Pose = Stance::Idle;
    // The fixture points Self, Part and Peer into the turret's tree and Target at the player
    // outside it. Peer refers to a component and the others to objects, so both kinds of reference
    // are covered.
    Ref<GameObject> Self;
    Ref<GameObject> Part;
    Ref<Tuned> Peer;
    Ref<GameObject> Target;
    std::vector<MethodCall> OnFire;

    int Fired = 0;
    bool SelfWasTheCopyAtCreation = false;

    void Fire() { ++Fired; }

protected:
    // True only if Self already points at the copy when the creation handler runs, so it shows
    // that references are redirected before OnCreate.
    void OnCreate() override { SelfWasTheCopyAtCreation = Self.Get() == &Owner(); }
};

// A list entry with references of its own.
struct Waypoint {
    // Waypoint is no component, yet it describes its fields the same way, so the references in
    // Spot and in the targets of OnReach can be found inside a list of these entries.
    static void Describe(TypeBuilder& type) {
        type.Field("Spot", &Waypoint::Spot).Field("OnReach", &Waypoint::OnReach);
    }

    Ref<GameObject> Spot;
    std::vector<MethodCall> OnReach;
};

class Patrol : public Behaviour {
public:
    static void Describe(TypeBuilder& type) {
        type.Field("Route", &Patrol::Route).Field("Posts", &Patrol::Posts);
    }

    std::vector<Waypoint> Route;
    // A plain list of references, unlike Route, where they sit inside structs and inside a further
    // list in each struct.
    std::vector<Ref<GameObject>> Posts;
};

// Compares each axis within 1e-4, since composed transforms carry rounding errors that exact
// equality would reject.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Compares the angle between the two rotations, not their components, and allows a hundredth of a
// degree.
void ExpectSameTurn(glm::quat actual, glm::quat expected) {
    EXPECT_LT(AngleDegrees(actual, expected), 0.01f);
}

// A turn about the y axis alone, so yaws along a chain of parents can simply be added.
glm::quat Yaw(float degrees) {
    return FromEulerDegrees({0.0f, degrees, 0.0f});
}

class InstantiateTest : public SceneFixture {
protected:
    // A turret template outside the scene: Turret > Barrel > Muzzle, whose root component refers
    // into the tree and to the live player outside it.
    InstantiateTest() : _player(GetScene().CreateObject("Player")), _turret("Turret") {
        Registry().Register<Tuned>("Tuned");
        Registry().Register<Patrol>("Patrol");
        // Waypoint goes through RegisterStruct because it is an entry in Patrol's list, not a
        // component to be added to an object.
        Registry().RegisterStruct<Waypoint>("Waypoint");
        // The player needs a Tuned of its own so that the "Fire" call bound to it names a method
        // that one of its components has.
        _player.AddComponent<Tuned>();
        _turret.SetTag("Enemy");
        _turret.SetLayer(3);
        _turret.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        _turret.GetTransform().SetLocalRotation(Yaw(30.0f));
        _turret.GetTransform().SetLocalScale(glm::vec3(2.0f));
        GameObject& barrel = _turret.AddChild(std::make_unique<GameObject>("Barrel"));
        barrel.GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
        // Here the component is disabled on an active object, while the muzzle below is an
        // inactive object with an enabled component. The copy has to keep the two flags apart.
        barrel.AddComponent<Tuned>().SetEnabled(false);
        GameObject& muzzle = barrel.AddChild(std::make_unique<GameObject>("Muzzle"));
        muzzle.SetActive(false);
        auto& muzzlePart = muzzle.AddComponent<Tuned>();

        // The root's component is filled in last because its references need the muzzle and the
        // muzzle's component to exist.
        auto& root = _turret.AddComponent<Tuned>();
        root.Armed = true;
        root.Ammo = 7;
        root.Speed = 2.5f;
        root.Label = "Heavy";
        root.Offset = {0.0f, 1.0f, 0.0f};
        root.Tint = {1.0f, 0.5f, 0.25f, 1.0f};
        root.Pose = Stance::Chase;
        root.Self = _turret;
        root.Part = muzzle;
        root.Peer = muzzlePart;
        root.Target = _player;
        // One call targets the tree and has no argument, the other targets the player and has one,
        // so both target kinds and both argument states are copied.
        root.OnFire = {{Ref<GameObject>(muzzle), "Fire", std::nullopt},
                       {Ref<GameObject>(_player), "Fire", 0.5f}};
    }

    GameObject& Player() { return _player; }
    const GameObject& Turret() const { return _turret; }
    // Dereferences without a check, so the object passed in must carry a Tuned. The result can be
    // changed even through a const object.
    static Tuned& RootPart(const GameObject& turret) { return *turret.GetComponent<Tuned>(); }
    // The path starts below the object passed in, so the same string finds the muzzle of the
    // template and of any copy.
    static GameObject& Muzzle(const GameObject& turret) { return *turret.FindChild("Barrel/Muzzle"); }

private:
    // The scene owns the player, and this is a reference to it. The turret is a member held by
    // value and never enters the scene, which makes it a template.
    GameObject& _player;
    GameObject _turret;
};

TEST_F(InstantiateTest, CopiesTheObjectsWithTheirFlagsAndTransforms) {
    GameObject& copy = GetScene().Instantiate(Turret());

    EXPECT_EQ(copy.Name(), "Turret");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.GetScene(), &GetScene());
    ExpectNear(copy.GetTransform().LocalPosition(), {1.0f, 2.0f, 3.0f});
    ExpectSameTurn(copy.GetTransform().LocalRotation(), Yaw(30.0f));
    ExpectNear(copy.GetTransform().LocalScale(), glm::vec3(2.0f));
    ASSERT_EQ(copy.ChildCount(), 1u);
    GameObject& barrel = copy.Child(0);
    EXPECT_EQ(barrel.Parent(), &copy);
    ExpectNear(barrel.GetTransform().LocalPosition(), {0.0f, 0.5f, 1.0f});
    EXPECT_FALSE(barrel.GetComponent<Tuned>()->Enabled());
    // The disabled component does not make its object inactive.
    EXPECT_TRUE(barrel.ActiveInHierarchy());
    EXPECT_FALSE(Muzzle(copy).ActiveSelf());
    // The player plus the copied turret, barrel and muzzle make four; the template is not counted.
    EXPECT_EQ(GetScene().ObjectCount(), 4u);
}

TEST_F(InstantiateTest, CopiesEveryRegisteredField) {
    Tuned& part = RootPart(GetScene().Instantiate(Turret()));

    EXPECT_TRUE(part.Armed);
    EXPECT_EQ(part.Ammo, 7);
    EXPECT_EQ(part.Speed, 2.5f);
    EXPECT_EQ(part.Label, "Heavy");
    ExpectNear(part.Offset, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(part.Tint, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(part.Pose, Stance::Chase);
}

TEST_F(InstantiateTest, ReferencesIntoTheTreePointAtTheCopiesAndOthersStay) {
    GameObject& copy = GetScene().Instantiate(Turret());
    Tuned& part = RootPart(copy);

    EXPECT_EQ(part.Self.Get(), &copy);
    EXPECT_EQ(part.Part.Get(), &Muzzle(copy));
    EXPECT_EQ(part.Peer.Get(), Muzzle(copy).GetComponent<Tuned>());
    EXPECT_EQ(part.Target.Get(), &Player());
    // The checks above look at the finished copy; this one shows that Self was already right
    // inside OnCreate.
    EXPECT_TRUE(part.SelfWasTheCopyAtCreation);

    // Redirecting the copy's references must leave those of the template on the template's own
    // objects.
    const Tuned& original = RootPart(Turret());
    EXPECT_EQ(original.Self.Get(), &Turret());
    EXPECT_EQ(original.Part.Get(), &Muzzle(Turret()));
}

TEST_F(InstantiateTest, BoundCallsTargetTheCopies) {
    GameObject& copy = GetScene().Instantiate(Turret());
    const std::vector<MethodCall>& calls = RootPart(copy).OnFire;

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Target.Get(), &Muzzle(copy));
    EXPECT_EQ(calls[0].Method, "Fire");
    EXPECT_FALSE(calls[0].Argument.has_value());
    EXPECT_EQ(calls[1].Target.Get(), &Player());
    EXPECT_EQ(calls[1].Argument, 0.5f);

    // The call finds "Fire" through the registry and reaches the copied muzzle although that
    // object is inactive. The template's counter stays at zero, which shows that the call did not
    // go to the original.
    EXPECT_TRUE(calls[0].Invoke(Registry()));
    EXPECT_EQ(Muzzle(copy).GetComponent<Tuned>()->Fired, 1);
    EXPECT_EQ(Muzzle(Turret()).GetComponent<Tuned>()->Fired, 0);
}

TEST_F(InstantiateTest, ReferencesInsideListsOfStructsPointAtTheCopies) {
    GameObject guard("Guard");
    GameObject& post = guard.AddChild(std::make_unique<GameObject>("Post"));
    // The first entry refers to the post inside the tree, the second to the player outside it.
    // Each does so twice, directly in Spot and one list deeper in OnReach, so the copying has to
    // descend through both levels.
    guard.AddComponent<Patrol>().Route = {
        {Ref<GameObject>(post), {{Ref<GameObject>(post), "Fire", std::nullopt}}},
        {Ref<GameObject>(Player()), {{Ref<GameObject>(Player()), "Fire", std::nullopt}}}};

    GameObject& copy = GetScene().Instantiate(guard);
    const std::vector<Waypoint>& route = copy.GetComponent<Patrol>()->Route;

    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0].Spot.Get(), copy.FindChild("Post"));
    EXPECT_EQ(route[0].OnReach[0].Target.Get(), copy.FindChild("Post"));
    EXPECT_EQ(route[1].Spot.Get(), &Player());
    EXPECT_EQ(route[1].OnReach[0].Target.Get(), &Player());
}

TEST_F(InstantiateTest, ListsOfObjectsPointAtTheCopiesAndOthersStay) {
    GameObject guard("Guard");
    GameObject& post = guard.AddChild(std::make_unique<GameObject>("Post"));
    guard.AddComponent<Patrol>().Posts = {Ref<GameObject>(post), Ref<GameObject>(Player()),
                                          Ref<GameObject>()};

    GameObject& copy = GetScene().Instantiate(guard);

    // The list keeps its length and order: the post becomes the copied post, the player stays, and
    // the empty reference stays empty.
    EXPECT_EQ(copy.GetComponent<Patrol>()->Posts,
              (std::vector<Ref<GameObject>>{Ref<GameObject>(*copy.FindChild("Post")),
                                            Ref<GameObject>(Player()), Ref<GameObject>()}));
    EXPECT_EQ(guard.GetComponent<Patrol>()->Posts[0].Get(), &post);
}

TEST_F(InstantiateTest, EachCopyIsItsOwnAndALiveObjectCopiesLikeATemplate) {
    GameObject& first = GetScene().Instantiate(Turret());
    // Changed after the copy was made, so the second copy shows whether values come from the live
    // object (1) or from the template (7).
    RootPart(first).Ammo = 1;
    GameObject& second = GetScene().Instantiate(first);

    EXPECT_NE(&second, &first);
    EXPECT_EQ(RootPart(second).Ammo, 1);
    EXPECT_EQ(RootPart(second).Self.Get(), &second);
    EXPECT_EQ(RootPart(second).Part.Get(), &Muzzle(second));
    EXPECT_EQ(RootPart(second).OnFire[0].Target.Get(), &Muzzle(second));
    // Copying a live object must not redirect the references of that object either.
    EXPECT_EQ(RootPart(first).Self.Get(), &first);
    EXPECT_EQ(RootPart(Turret()).Ammo, 7);
}

TEST_F(InstantiateTest, ACopyUnderAParentKeepsItsLocalPose) {
    GameObject& holder = GetScene().CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});

    GameObject& copy = GetScene().Instantiate(Turret(), &holder);

    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(holder.ChildCount(), 1u);
    ExpectNear(copy.GetTransform().LocalPosition(), {1.0f, 2.0f, 3.0f});
    // The local position is kept and the holder's is added to it: 10 + 1 along x, with y and z
    // unchanged.
    ExpectNear(copy.GetTransform().Position(), {11.0f, 2.0f, 3.0f});
}

class TransformTest : public SceneFixture {};

// Defaults to the identity pose, so a case names just the values it needs. With uniform scale and
// yaw alone, the world scale is the product and the world yaw the sum along the parents.
struct Pose {
    glm::vec3 Position{0.0f};
    float YawDegrees = 0.0f;
    float Scale = 1.0f;
};

void Apply(Transform& transform, const Pose& pose) {
    transform.SetLocalPosition(pose.Position);
    transform.SetLocalRotation(Yaw(pose.YawDegrees));
    transform.SetLocalScale(glm::vec3(pose.Scale));
}

// Parent and Child are local poses to apply; World is the pose expected for the child.
struct WorldCase {
    std::string Name;
    Pose Parent;
    Pose Child;
    Pose World;
};

void PrintTo(const WorldCase& c, std::ostream* out) {
    *out << c.Name;
}

class WorldTransformTest : public SceneFixture, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldTransformTest, DerivesTheWorldPoseThroughTheParent) {
    const WorldCase& c = GetParam();
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& child = GetScene().CreateObject("Child", &parent);
    Apply(parent.GetTransform(), c.Parent);
    Apply(child.GetTransform(), c.Child);
    const Transform& transform = child.GetTransform();

    ExpectNear(transform.Position(), c.World.Position);
    ExpectSameTurn(transform.Rotation(), Yaw(c.World.YawDegrees));
    ExpectNear(transform.LossyScale(), glm::vec3(c.World.Scale));
    // Forward is the +z axis turned by the world rotation; scale must not change its length.
    ExpectNear(transform.Forward(), Yaw(c.World.YawDegrees) * glm::vec3(0.0f, 0.0f, 1.0f));
    // Taking the world position back through the parent has to give the local position that was
    // set, which checks the inverse against the forward path.
    ExpectNear(parent.GetTransform().InverseTransformPoint(transform.Position()), c.Child.Position);
}

// A parent applies scale, then turn, then position. In the last case (1, 0, 0) is scaled to (2, 0,
// 0), turned to (0, 0, -2) and moved to (10, 0, -2); the yaws add to 180 and the scales multiply
// to 2 * 0.5 = 1.
INSTANTIATE_TEST_SUITE_P(
    Parents, WorldTransformTest,
    ::testing::Values(
        WorldCase{"UnmovedParent", {}, {{1.0f, 2.0f, 3.0f}, 40.0f, 2.0f}, {{1.0f, 2.0f, 3.0f}, 40.0f, 2.0f}},
        WorldCase{"MovedParent", {{1.0f, 2.0f, 3.0f}}, {{1.0f, 0.0f, 0.0f}}, {{2.0f, 2.0f, 3.0f}}},
        // A quarter turn about y takes +x to -z.
        WorldCase{"TurnedParent", {{}, 90.0f}, {{1.0f, 0.0f, 0.0f}}, {{0.0f, 0.0f, -1.0f}, 90.0f}},
        WorldCase{"ScaledParent",
                  {{}, 0.0f, 2.0f},
                  {{1.0f, 1.0f, 1.0f}, 0.0f, 1.5f},
                  {{2.0f, 2.0f, 2.0f}, 0.0f, 3.0f}},
        WorldCase{"TurnsAddUp", {{}, 30.0f}, {{}, 60.0f}, {{}, 90.0f}},
        WorldCase{"MovedTurnedAndScaledParent",
                  {{10.0f, 0.0f, 0.0f}, 90.0f, 2.0f},
                  {{1.0f, 0.0f, 0.0f}, 90.0f, 0.5f},
                  {{10.0f, 0.0f, -2.0f}, 180.0f, 1.0f}}),
    CaseName{});

TEST_F(TransformTest, WorldPosesComeThroughEveryAncestor) {
    GameObject& grandparent = GetScene().CreateObject("Grandparent");
    GameObject& parent = GetScene().CreateObject("Parent", &grandparent);
    GameObject& child = GetScene().CreateObject("Child", &parent);
    Apply(grandparent.GetTransform(), {{0.0f, 0.0f, 5.0f}, 0.0f, 2.0f});
    Apply(parent.GetTransform(), {{1.0f, 0.0f, 0.0f}, 90.0f});
    Apply(child.GetTransform(), {{1.0f, 0.0f, 0.0f}});

    ExpectNear(parent.GetTransform().Position(), {2.0f, 0.0f, 5.0f});
    // The parent's quarter turn takes the child's (1, 0, 0) to (0, 0, -1), the grandparent's scale
    // doubles it, and adding the parent's world position (2, 0, 5) gives (2, 0, 3).
    ExpectNear(child.GetTransform().Position(), {2.0f, 0.0f, 3.0f});
    ExpectNear(child.GetTransform().LossyScale(), glm::vec3(2.0f));

    child.GetTransform().SetPositionAndRotation({-3.0f, 4.0f, 1.0f}, Yaw(45.0f));
    ExpectNear(child.GetTransform().Position(), {-3.0f, 4.0f, 1.0f});
    ExpectSameTurn(child.GetTransform().Rotation(), Yaw(45.0f));
    // The parent's world yaw is 90 degrees, so a world yaw of 45 needs a local yaw of 45 - 90 =
    // -45.
    ExpectSameTurn(child.GetTransform().LocalRotation(), Yaw(-45.0f));
}

// An empty pose stands for no parent, so the object is a root on that side of the move.
struct ReparentCase {
    std::string Name;
    std::optional<Pose> From;
    std::optional<Pose> To;
};

void PrintTo(const ReparentCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReparentTest : public SceneFixture, public ::testing::WithParamInterface<ReparentCase> {
protected:
    // Returns null for an empty pose, which CreateObject and SetParent then take as a request for
    // a root.
    GameObject* MakeParent(const char* name, const std::optional<Pose>& pose) {
        if (!pose) {
            return nullptr;
        }
        GameObject& parent = GetScene().CreateObject(name);
        Apply(parent.GetTransform(), *pose);
        return &parent;
    }
};

TEST_P(ReparentTest, SetParentKeepsTheWorldPose) {
    const ReparentCase& c = GetParam();
    GameObject* from = MakeParent("From", c.From);
    GameObject* to = MakeParent("To", c.To);
    GameObject& moved = GetScene().CreateObject("Moved", from);
    Transform& transform = moved.GetTransform();
    transform.SetPositionAndRotation({1.0f, 1.0f, 1.0f}, Yaw(20.0f));
    // SetPositionAndRotation leaves the scale alone, so the local scale is set separately.
    // Dividing by the old parent's scale gives a world scale of 3 in each case: under a parent of
    // scale 2 the local value is 1.5.
    transform.SetLocalScale(glm::vec3(3.0f / (c.From ? c.From->Scale : 1.0f)));

    moved.SetParent(to);

    EXPECT_EQ(moved.Parent(), to);
    ExpectNear(transform.Position(), {1.0f, 1.0f, 1.0f});
    ExpectSameTurn(transform.Rotation(), Yaw(20.0f));
    ExpectNear(transform.LossyScale(), glm::vec3(3.0f));
    // A moved object goes to the end of its new siblings, or to the end of the scene's roots if it
    // has no new parent.
    if (to) {
        EXPECT_EQ(&to->Child(to->ChildCount() - 1), &moved);
    } else {
        EXPECT_EQ(GetScene().Roots().back().get(), &moved);
    }
}

// Keeping the world pose means the local one is recomputed. In BetweenParents the local yaw goes
// from 20 - 45 = -25 to 20 + 30 = 50 degrees, and the local scale from 3 / 1.5 = 2 to 3 / 0.5 = 6.
INSTANTIATE_TEST_SUITE_P(Moves, ReparentTest,
                         ::testing::Values(ReparentCase{"RootToTurnedScaledParent", std::nullopt,
                                                        Pose{{5.0f, 0.0f, 0.0f}, 90.0f, 2.0f}},
                                           ReparentCase{"TurnedScaledParentToRoot",
                                                        Pose{{5.0f, 0.0f, 0.0f}, 90.0f, 2.0f}, std::nullopt},
                                           ReparentCase{"BetweenParents",
                                                        Pose{{1.0f, 2.0f, 3.0f}, 45.0f, 1.5f},
                                                        Pose{{-4.0f, 0.0f, 2.0f}, -30.0f, 0.5f}}),
                         CaseName{});

TEST_F(TransformTest, SetParentWithoutKeepingTheWorldPoseKeepsTheLocalPose) {
    GameObject& parent = GetScene().CreateObject("Parent");
    Apply(parent.GetTransform(), {{5.0f, 0.0f, 0.0f}, 90.0f, 2.0f});
    GameObject& moved = GetScene().CreateObject("Moved");
    moved.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    moved.SetParent(&parent, false);

    ExpectNear(moved.GetTransform().LocalPosition(), {1.0f, 0.0f, 0.0f});
    // The kept local (1, 0, 0) is now scaled by 2 and turned a quarter about y, giving (0, 0, -2),
    // and then moved by 5 along x. The world position therefore jumps.
    ExpectNear(moved.GetTransform().Position(), {5.0f, 0.0f, -2.0f});
}

TEST_F(TransformTest, SetParentRefusesToMakeAnObjectItsOwnDescendant) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& child = GetScene().CreateObject("Child", &parent);

    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
    EXPECT_THROW(parent.SetParent(&parent), std::logic_error);
    // A refused move throws and leaves the hierarchy as it was, so the child still hangs under its
    // parent.
    EXPECT_EQ(child.Parent(), &parent);
}

} // namespace
} // namespace roomfall
