/*
 * Checks that declaring an animator parameter makes it known with an unset value, and that
 * declaring it again changes nothing.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

TEST(AnimatorTest, ADeclaredParameterReadsAsUnsetAndDeclaringAgainKeepsItsValue) {
    Animator anim;
    anim.DeclareFloat("speed");
    anim.DeclareBool("move");
    anim.DeclareTrigger("attack");

    EXPECT_TRUE(anim.HasParameter("speed"));
    EXPECT_TRUE(anim.HasParameter("move"));
    EXPECT_TRUE(anim.HasParameter("attack"));
    EXPECT_FALSE(anim.HasParameter("jump"));
    EXPECT_EQ(anim.GetFloat("speed"), 0.0f);
    EXPECT_FALSE(anim.GetBool("move"));
    EXPECT_FALSE(anim.IsTriggerSet("attack"));
    // The count is kept apart from the set state, so both are checked before and after.
    EXPECT_EQ(anim.TriggerCount("attack"), 0);

    anim.SetFloat("speed", 2.0f);
    anim.SetBool("move", true);
    anim.SetTrigger("attack");
    // Nonzero values are in place by now, so a declaration that reset them would show.
    anim.DeclareFloat("speed");
    anim.DeclareBool("move");
    anim.DeclareTrigger("attack");

    EXPECT_EQ(anim.GetFloat("speed"), 2.0f);
    EXPECT_TRUE(anim.GetBool("move"));
    EXPECT_TRUE(anim.IsTriggerSet("attack"));
    EXPECT_EQ(anim.TriggerCount("attack"), 1);
}

} // namespace
} // namespace roomfall
