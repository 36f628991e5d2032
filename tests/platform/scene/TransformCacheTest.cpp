/*
 * Checks that cached world transforms stay right when something above them changes, and that
 * change notices reach the components that asked for them. A chain of three objects is built and
 * read once, then moved, turned, scaled or given new parents. After each change the values the
 * transform reports are compared with ones worked out from the local values of the whole parent
 * chain. The last tests count notices instead, through a component that listens only if its
 * constructor was told to.
 */
#include "platform/math/Rotation.h"
#include "platform/scene/SceneFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

// Counts the transform-change notices it hears; it asks for them only when told to.
class NoticeCounter : public Component {
public:
    explicit NoticeCounter(bool listens) : _listens(listens) {}

    int Notices() const { return _notices; }

protected:
    // The constructor argument is stored before this runs, so the choice to listen is made once,
    // at creation.
    void OnCreate() override {
        if (_listens) {
            ListenForTransformChanges();
        }
    }
    void OnTransformChanged() override { ++_notices; }

private:
    bool _listens;
    int _notices = 0;
};

// The world matrix worked out from scratch through every parent, as a stale cache would miss.
glm::mat4 WorldMatrixFromScratch(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    // Scale applies first, then rotation, then translation, as the matrices act from right to
    // left.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                      glm::mat4_cast(transform.LocalRotation());
    local = glm::scale(local, transform.LocalScale());
    // The parent's matrix goes on the left, so the local one acts first; a root's local matrix is
    // its world matrix.
    return object.Parent() ? WorldMatrixFromScratch(*object.Parent()) * local : local;
}

void ExpectWorldValuesCurrent(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    const glm::mat4 expected = WorldMatrixFromScratch(object);
    // Compared exactly, without a tolerance, so the matrices above have to be multiplied in an
    // order that rounds as the transform's own does.
    EXPECT_EQ(transform.WorldMatrix(), expected) << object.Name();
    // GLM stores matrices by column, and the fourth column holds the translation.
    EXPECT_EQ(transform.Position(), glm::vec3(expected[3])) << object.Name();
    glm::quat rotation = transform.LocalRotation();
    glm::vec3 scale = transform.LocalScale();
    // Walks up to the root. Each parent's rotation multiplies from the left, since quaternion
    // products depend on order; scales multiply axis by axis and take no account of rotation.
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) {
        rotation = parent->GetTransform().LocalRotation() * rotation;
        scale = parent->GetTransform().LocalScale() * scale;
    }
    EXPECT_EQ(transform.Rotation(), rotation) << object.Name();
    EXPECT_EQ(transform.LossyScale(), scale) << object.Name();
}

class TransformCacheTest : public SceneFixture {
protected:
    // Root → Middle → Leaf, each read once so that every world value is cached.
    TransformCacheTest()
        : _root(GetScene().CreateObject("Root")), _middle(GetScene().CreateObject("Middle", &_root)),
          _leaf(GetScene().CreateObject("Leaf", &_middle)) {
        _root.GetTransform().SetPosition({1, 0, 0});
        _middle.GetTransform().SetLocalPosition({0, 0, 2});
        _middle.GetTransform().SetLocalRotation(FromEulerDegrees({0.0f, 90.0f, 0.0f}));
        _leaf.GetTransform().SetLocalPosition({0, 1, 1});
        // Without this read the first check in a test could compute its values for the first time,
        // and a stale cache would go unnoticed.
        ExpectWorldValuesCurrent(_leaf);
    }

    GameObject& _root;
    GameObject& _middle;
    GameObject& _leaf;
};

TEST_F(TransformCacheTest, CachedWorldValuesFollowEveryChangeAbove) {
    _root.GetTransform().SetPosition({-3, 2, 5});
    ExpectWorldValuesCurrent(_leaf);
    _root.GetTransform().SetRotation(FromEulerDegrees({0.0f, -30.0f, 0.0f}));
    ExpectWorldValuesCurrent(_middle);
    ExpectWorldValuesCurrent(_leaf);
    _root.GetTransform().SetLocalScale({2, 1, 0.5f});
    ExpectWorldValuesCurrent(_leaf);
    // Two changes above with no read between them, the deeper one first.
    _middle.GetTransform().SetLocalPosition({4, 0, 0});
    _root.GetTransform().SetPositionAndRotation({0, 0, 9}, FromEulerDegrees({0.0f, 45.0f, 0.0f}));
    ExpectWorldValuesCurrent(_leaf);
    // Read after the leaf, to see that refreshing the leaf first has not left its parent behind.
    ExpectWorldValuesCurrent(_middle);
}

TEST_F(TransformCacheTest, CachedWorldValuesFollowAMoveToAnotherParent) {
    GameObject& other = GetScene().CreateObject("Other");
    other.GetTransform().SetPositionAndRotation({10, 0, 0}, FromEulerDegrees({0.0f, 180.0f, 0.0f}));

    // With false the local values stay as they are, so the branch jumps to a new place in the
    // world.
    _middle.SetParent(&other, false);
    ExpectWorldValuesCurrent(_leaf);
    const glm::vec3 underOther = _leaf.GetTransform().Position();
    // By default the world placement is kept and the local values change to suit. This move and
    // the next should both leave the leaf where it was.
    _middle.SetParent(&_root);
    ExpectWorldValuesCurrent(_leaf);
    _leaf.SetParent(nullptr);
    ExpectWorldValuesCurrent(_leaf);
    // Each move works out new local values, so rounding calls for a small tolerance here.
    EXPECT_NEAR(glm::distance(_leaf.GetTransform().Position(), underOther), 0.0f, 1e-4f);
}

TEST_F(TransformCacheTest, OnlyListeningComponentsHearOfMoves) {
    // Deaf and listener share one object, so only their choice to listen can make their counts
    // differ.
    auto& deaf = _leaf.AddComponent<NoticeCounter>(false);
    auto& listener = _leaf.AddComponent<NoticeCounter>(true);
    auto& aboveListener = _middle.AddComponent<NoticeCounter>(true);

    _root.GetTransform().SetPosition({0, 0, 1});
    _leaf.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(deaf.Notices(), 0);
    // One notice from the root's move and one from the leaf's own scale. The middle object hears
    // only the first, as changes travel down and not up.
    EXPECT_EQ(listener.Notices(), 2);
    EXPECT_EQ(aboveListener.Notices(), 1);

    // One notice for a move and a turn together.
    _middle.GetTransform().SetPositionAndRotation({1, 1, 1}, FromEulerDegrees({0.0f, 10.0f, 0.0f}));
    EXPECT_EQ(listener.Notices(), 3);
    EXPECT_EQ(aboveListener.Notices(), 2);
}

TEST_F(TransformCacheTest, ListenersLeaveWithTheTreeTheyStandIn) {
    GameObject& other = GetScene().CreateObject("Other");
    auto& listener = _leaf.AddComponent<NoticeCounter>(true);
    _leaf.SetParent(&other);
    // The change of parent may itself give notices, so later counts are measured from here.
    const int afterMove = listener.Notices();

    // The old root no longer stands above the leaf, so its move must not be heard; the new
    // parent's move must be, once.
    _root.GetTransform().SetPosition({5, 5, 5});
    EXPECT_EQ(listener.Notices(), afterMove);
    other.GetTransform().SetPosition({5, 5, 5});
    EXPECT_EQ(listener.Notices(), afterMove + 1);
}

} // namespace
} // namespace roomfall
