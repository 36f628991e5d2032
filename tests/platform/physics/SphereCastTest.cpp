/*
 * Sweeps a sphere along a straight path and checks which colliders it meets, in what order and
 * where. Cast and Names run SphereCastAll into one shared vector, and one test compares that list
 * with the single result of SphereCast. A contact comes where the sphere's centre is one radius
 * from the solid, so expected distances are those of a ray less what the radius takes up. What the
 * sphere touches at its start is reported at distance zero, unlike a solid around the start of a
 * ray.
 */
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// A tolerance of 0 demands equal vectors, which the checks at distance zero make use of.
MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::length(arg - expected) <= tolerance;
}

class SphereCastTest : public PhysicsFixture {
protected:
    // Returns a reference to the shared member, so a result lasts until the next call of Cast or
    // Names. Read the first result before making the second cast.
    std::vector<RaycastHit>& Cast(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                                  std::uint32_t mask = PhysicsWorld::AllLayers) {
        World().SphereCastAll(origin, radius, direction, distance, mask, _hits);
        return _hits;
    }
    std::vector<std::string> Names(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                                   std::uint32_t mask = PhysicsWorld::AllLayers) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : Cast(origin, radius, direction, distance, mask)) {
            names.push_back(hit.HitCollider->Owner().Name());
        }
        return names;
    }

private:
    std::vector<RaycastHit> _hits;
};

TEST_F(SphereCastTest, ListsWhatThePathMeetsInTheOrderMet) {
    AddSphere("Far", {10, 0, 0}, 1.0f);
    AddBox("Near", {5, 0, 0}, {1, 1, 1});
    // A ray along the axis passes 1.4 below it; the sphere of radius 0.5 grazes it.
    AddSphere("Grazed", {7, 1.4f, 0}, 1.0f);
    // At 1.6 from the path it stays outside the summed radii of 1.5.
    AddSphere("Aside", {7, -1.6f, 0}, 1.0f);
    AddSphere("Behind", {-3, 0, 0}, 1.0f);
    // Contact would come at 28.5, past the distance of 20.
    AddSphere("Beyond", {30, 0, 0}, 1.0f);

    for (glm::vec3 direction : {glm::vec3(1, 0, 0), glm::vec3(25, 0, 0)}) {
        const std::vector<RaycastHit>& hits = Cast({0, 0, 0}, 0.5f, direction, 20.0f);
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_EQ(hits[0].HitCollider->Owner().Name(), "Near");
        // Distance is the travel of the sphere's centre, which stops at 4.0, one radius before the
        // face; Point is on the face itself at 4.5.
        EXPECT_FLOAT_EQ(hits[0].Distance, 4.0f);
        EXPECT_THAT(hits[0].Point, IsNear(glm::vec3(4.5f, 0, 0), 1e-5f));
        EXPECT_THAT(hits[0].Normal, IsNear(glm::vec3(-1, 0, 0), 1e-5f));
        EXPECT_EQ(hits[1].HitCollider->Owner().Name(), "Grazed");
        // Contact comes when the centres are 1.5 apart. With 1.4 of that across the path, √(2.25 -
        // 1.96), about 0.54, remains along it, so the distance is about 6.46.
        EXPECT_THAT(hits[1].Distance, FloatNear(7.0f - std::sqrt(1.5f * 1.5f - 1.4f * 1.4f), 1e-4f));
        EXPECT_EQ(hits[2].HitCollider->Owner().Name(), "Far");
        EXPECT_FLOAT_EQ(hits[2].Distance, 8.5f);
    }
}

TEST_F(SphereCastTest, TheNearestCastGivesTheFirstOfTheList) {
    AddBox("Crate", {5, 0, 0}, {1, 1, 1});
    AddBox("Enemy", {5, 0, 0}, {1, 1, 1}, 7);
    AddSphere("Far", {10, 0, 0}, 1.0f);

    struct CastCase {
        float Distance;
        std::uint32_t Mask;
    };
    // The cases are a tie of two boxes, a mask that leaves one of them, a distance 0.01 too short
    // and a negative distance.
    for (const CastCase c :
         {CastCase{20.0f, PhysicsWorld::AllLayers}, CastCase{20.0f, PhysicsWorld::LayerBit(7)},
          CastCase{3.99f, PhysicsWorld::AllLayers}, CastCase{-1.0f, PhysicsWorld::AllLayers}}) {
        const std::vector<RaycastHit>& all = Cast({0, 0, 0}, 0.5f, {1, 0, 0}, c.Distance, c.Mask);
        const std::optional<RaycastHit> nearest =
            World().SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, c.Distance, c.Mask);
        // Stops the test on a mismatch, because front() below needs a list that is not empty.
        ASSERT_EQ(nearest.has_value(), !all.empty()) << c.Distance << " " << c.Mask;
        if (nearest) {
            // Crate and Enemy tie at 4.0, so both queries must also settle ties alike.
            EXPECT_EQ(nearest->HitCollider, all.front().HitCollider) << c.Distance << " " << c.Mask;
            EXPECT_FLOAT_EQ(nearest->Distance, all.front().Distance);
        }
    }
}

TEST_F(SphereCastTest, ReachesExactlyAsFarAsTheDistanceAndOnlyTheMasksLayers) {
    AddBox("Crate", {5, 0, 0}, {1, 1, 1});
    AddBox("Enemy", {5, 0, 0}, {1, 1, 1}, 7);

    EXPECT_THAT(Names({0, 0, 0}, 0.5f, {1, 0, 0}, 3.99f), IsEmpty());
    // The face at 4.5 less the radius of 0.5 is 4.0, and a contact at exactly the given distance
    // counts.
    EXPECT_THAT(Names({0, 0, 0}, 0.5f, {1, 0, 0}, 4.0f), ElementsAre("Crate", "Enemy"));
    EXPECT_THAT(Names({0, 0, 0}, 0.5f, {1, 0, 0}, 4.0f, PhysicsWorld::LayerBit(7)), ElementsAre("Enemy"));
    EXPECT_THAT(Names({0, 0, 0}, 0.5f, {1, 0, 0}, -1.0f), IsEmpty());
}

TEST_F(SphereCastTest, MeetsWhatItTouchesAtItsStartAtDistanceZero) {
    AddSphere("Ball", {0, 0, 0}, 1.0f);
    AddBox("Ahead", {5, 0, 0}, {1, 1, 1});

    // Starting inside the ball, and starting just touching it from outside, moving away.
    for (glm::vec3 origin : {glm::vec3(0.5f, 0, 0), glm::vec3(1.5f, 0, 0)}) {
        // The first start overlaps the ball. The second is 1.5 from its centre, exactly the sum of
        // the radii, and still counts although the motion leads away.
        const std::vector<RaycastHit>& hits = Cast(origin, 0.5f, {1, 0, 0}, 10.0f);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].HitCollider->Owner().Name(), "Ball");
        EXPECT_EQ(hits[0].Distance, 0.0f);
        // At distance zero the point is the sphere's own centre and the normal is the reversed
        // direction, not a place and slope on the ball. Code using these hits must not take the
        // point for a surface point.
        EXPECT_THAT(hits[0].Point, IsNear(origin, 0.0f));
        EXPECT_THAT(hits[0].Normal, IsNear(glm::vec3(-1, 0, 0), 0.0f));
        EXPECT_EQ(hits[1].HitCollider->Owner().Name(), "Ahead");
    }
    // Without motion the cast is an overlap test where the sphere stands.
    EXPECT_THAT(Names({1.2f, 0, 0}, 0.5f, {0, 0, 0}, 10.0f), ElementsAre("Ball"));
    // Zero distance acts like zero direction: 1.2 from the ball's centre is within 1.5 and
    // overlaps, while 2.0 below is not.
    EXPECT_THAT(Names({1.2f, 0, 0}, 0.5f, {1, 0, 0}, 0.0f), ElementsAre("Ball"));
    EXPECT_THAT(Names({2.0f, 0, 0}, 0.5f, {0, 0, 0}, 10.0f), IsEmpty());
}

struct ContactCase {
    const char* Name;
    glm::vec3 Origin;
    // Nothing is met when negative.
    float Distance;
    // Points from the box toward the sphere's centre at contact. It is not read for a path that
    // meets nothing.
    glm::vec3 Normal;
};

void PrintTo(const ContactCase& contact, std::ostream* out) {
    *out << contact.Name;
}

// A box of half size 1 at (5, 0, 0), a sphere of radius 0.5 moving along +x.
class SphereCastAtBoxTest : public SphereCastTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SphereCastAtBoxTest, TheBoxIsGrownByTheRadiusWithRoundedEdgesAndCorners) {
    const ContactCase& contact = GetParam();
    AddBox("Crate", {5, 0, 0}, {2, 2, 2});

    const std::vector<RaycastHit>& hits = Cast(contact.Origin, 0.5f, {1, 0, 0}, 20.0f);

    if (contact.Distance < 0.0f) {
        EXPECT_THAT(hits, IsEmpty());
        // Without a contact there is no hit to look at, and hits[0] below would be out of range.
        return;
    }
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_THAT(hits[0].Distance, FloatNear(contact.Distance, 1e-4f));
    EXPECT_THAT(hits[0].Normal, IsNear(contact.Normal, 1e-4f));
    // The point of contact lies on the box and on the sphere where it stopped.
    const glm::vec3 centre = contact.Origin + glm::vec3(contact.Distance, 0, 0);
    EXPECT_THAT(glm::distance(hits[0].Point, centre), FloatNear(0.5f, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SphereCastAtBoxTest,
    ::testing::Values(ContactCase{"Face", {0, 0.9f, 0}, 3.5f, {-1, 0, 0}},
                      // Past the face's rim the sphere meets the rounded edge along z at (4, 1).
                      ContactCase{"Edge", {0, 1.3f, 0}, 3.6f, {-0.8f, 0.6f, 0}},
                      ContactCase{"Corner",
                                  {0, 1.3f, 1.3f},
                                  4.0f - std::sqrt(0.07f),
                                  glm::vec3(-std::sqrt(0.07f), 0.3f, 0.3f) / 0.5f},
                      // A box grown square by 0.5 would reach here; the rounded corner does not.
                      ContactCase{"PastTheCorner", {0, 1.4f, 1.4f}, -1.0f, {}},
                      ContactCase{"Above", {0, 1.6f, 0}, -1.0f, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SphereCastTest, MeetsTurnedBoxesAndCapsules) {
    BoxCollider& crate = AddBox("Crate", {10, 0, 0}, {2, 2, 2});
    crate.GetTransform().SetRotation(FromEulerDegrees({0, 45, 0}));
    auto& capsule = Place("Pillar", {5, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.SetHeight(4.0f);

    // Beside the capsule's core its side is straight, 0.5 round it.
    const std::vector<RaycastHit>& side = Cast({5, 1.4f, -3}, 0.25f, {0, 0, 1}, 10.0f);
    ASSERT_EQ(side.size(), 1u);
    // The axis is 3 away, less 0.5 for the capsule and 0.25 for the sphere. This has to be read
    // before the next Cast refills the vector behind the reference.
    EXPECT_FLOAT_EQ(side[0].Distance, 2.25f);
    // The turned crate's upright edge points back along the path at x = 10 - √2; the sphere
    // meets its rounding there, one radius before it.
    const std::vector<RaycastHit>& edge = Cast({7, 0, 0}, 0.25f, {1, 0, 0}, 10.0f);
    // The pillar ends at x = 5.5 and the sphere's back starts at 6.75, so only the crate is in the
    // way.
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].HitCollider->Owner().Name(), "Crate");
    EXPECT_THAT(edge[0].Distance, FloatNear(3.0f - std::sqrt(2.0f) - 0.25f, 1e-4f));
}

TEST_F(SphereCastTest, ALongFastStepMeetsAThinColliderAndEqualContactsKeepRegistrationOrder) {
    // A sheet 0.01 thick on a path of 100 would be easy to step over if the sphere were tested at
    // separate places along the way.
    AddBox("Sheet", {50, 0, 0}, {0.01f, 4, 4});
    AddBox("First", {80, 0, 0}, {1, 1, 1});
    AddBox("Second", {80, 0, 0}, {1, 1, 1});

    // Sheet is met at 50 - 0.005 - 0.2 = 49.795; the two boxes tie at 79.3 and stay in the order
    // they were added.
    EXPECT_THAT(Names({0, 0, 0}, 0.2f, {1, 0, 0}, 100.0f), ElementsAre("Sheet", "First", "Second"));
}

} // namespace
} // namespace roomfall
