/*
 * Checks how scene files in JSON become live objects, and how faults in them are reported. The
 * test components describe their fields and methods to a type registry; the fixture registers
 * them, writes scene files into a temporary folder and hands folder and registry to
 * ContentLibrary. Load yields scenes that are built and inspected, while Check yields a list of
 * issues, each with a file, a JSON pointer and a message. A table of faulty objects runs through
 * one parameterized test, and separate tests cover the accepted limits, broken JSON and several
 * faults at once.
 */
#include "platform/content/ContentLibrary.h"
#include "platform/math/Rotation.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"
#include "platform/store/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// The component that references and calls in the test scenes aim at. Opened counts the calls to
// Open, so a test can tell that a call arrived and that it arrived once.
class Door : public Behaviour {
public:
    static void Describe(TypeBuilder& type) { type.Method("Open", &Door::Open); }

    int Opened = 0;
    void Open() { ++Opened; }
};

// Content gives these values by name. The names passed in Guard::Describe stand in the same order
// as the enumerators, so "Angry", the second name, is read as Mood::Angry; a new value has to be
// added in both places.
enum class Mood : std::int32_t { Calm, Angry };

// Carries one field for each kind of value that the tests read from content: numbers, text, a
// flag, vectors, an enum, references to an object and to a component, a list of references and a
// list of calls.
class Guard : public Behaviour {
public:
    static void Describe(TypeBuilder& type) {
        // The registered names are the keys used in JSON and in fault messages, and they need not
        // match the members: "Mood" fills Temper and "Door" fills Exit. Renaming a key here breaks
        // the scenes and expected messages below, while renaming a member does not.
        type.Field("Health", &Guard::Health)
            .Field("Speed", &Guard::Speed)
            .Field("Title", &Guard::Title)
            .Field("Alert", &Guard::Alert)
            .Field("Post", &Guard::Post)
            .Field("Tint", &Guard::Tint)
            .Field("Mood", &Guard::Temper, {"Calm", "Angry"})
            .Field("Partner", &Guard::Partner)
            .Field("Door", &Guard::Exit)
            .Field("Lookouts", &Guard::Lookouts)
            .Field("OnAlarm", &Guard::OnAlarm)
            .Method("Raise", &Guard::Raise)
            .Method("Dim", &Guard::Dim);
    }

    int Health = 0;
    float Speed = 0.0f;
    std::string Title;
    bool Alert = false;
    glm::vec3 Post{0.0f};
    glm::vec4 Tint{0.0f};
    Mood Temper = Mood::Calm;
    Ref<GameObject> Partner;
    Ref<Door> Exit;
    std::vector<Ref<GameObject>> Lookouts;
    std::vector<MethodCall> OnAlarm;

    // Keeps the last argument given to Dim, which shows that a call's "argument" reaches the
    // method. It is not registered as a field, so content cannot set it.
    float Dimmed = 0.0f;
    void Raise() {}
    void Dim(float amount) { Dimmed = amount; }
};

// A component with what its registration demands of content: a reference it must be given,
// numbers within bounds and a Door beside it.
class Sentry : public Behaviour {
public:
    static void Describe(TypeBuilder& type) {
        // Required and Within apply to the field named just before them, so their place in the
        // chain matters: Watch must be given, Shots lies from 0 to 100 and Reach from 0.5 to 50.
        // Needs concerns the whole component and asks for a Door on the same object.
        type.Field("Watch", &Sentry::Watch)
            .Required()
            .Field("Shots", &Sentry::Shots)
            .Within(0, 100)
            .Field("Reach", &Sentry::Reach)
            .Within(0.5, 50)
            .Needs<Door>();
    }

    Ref<GameObject> Watch;
    // The defaults of Shots and Reach lie within their bounds, and neither field is required, so a
    // scene may leave both out.
    int Shots = 0;
    float Reach = 1.0f;
};

// Writes content files into a fresh folder and reads it as the game's content.
class SceneContentTest : public SceneFixture {
protected:
    SceneContentTest() {
        // The types have to be registered before Check or Load runs, because a scene names its
        // components by these strings; an unregistered name is a fault, as the "Dragon" cases
        // show. The scenes folder must exist before WriteScene puts a file into it.
        Registry().Register<Door>("Door");
        Registry().Register<Guard>("Guard");
        Registry().Register<Sentry>("Sentry");
        std::filesystem::create_directory(_folder.Path() / "scenes");
    }

    // Writes the text unchanged, so a test can also store broken JSON. The name without its
    // extension is the one that FindScene takes. The returned path lets a test compare it with the
    // file named in an issue.
    std::filesystem::path WriteScene(const std::string& name, const std::string& json) {
        std::filesystem::path file = _folder.Path() / "scenes" / (name + ".json");
        WriteBytes(file, json);
        return file;
    }
    // Check returns the faults as a list, empty for good content, whereas Load throws a
    // ContentError that carries them. Both read the folder anew, so scenes must be written before
    // the call.
    std::vector<ContentIssue> Check() { return ContentLibrary::Check(_folder.Path(), Registry()); }
    std::unique_ptr<ContentLibrary> Load() { return ContentLibrary::Load(_folder.Path(), Registry()); }

private:
    TemporaryFolder _folder;
};

// Follows one scene from its text through the description to live objects, with each kind of Guard
// field set to something other than its default, so a field that was skipped would show.
TEST_F(SceneContentTest, ReadsObjectsFieldsReferencesAndCalls) {
    // "Level" refers to "Hall/Door" and "Hall" before the file defines them, so references can be
    // resolved only once all the objects are known. "Hall" stands twice in Lookouts to show that a
    // list keeps its order and its duplicates.
    WriteScene("Test", R"({"objects": [
        {"name": "Level", "tag": "Respawn", "layer": 2, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2],
         "components": [{"type": "Guard", "Health": 5, "Speed": 1.5, "Title": "Night", "Alert": true,
                         "Post": [1, 0, -1], "Tint": [1, 0.5, 0, 1], "Mood": "Angry",
                         "Partner": "Hall/Door", "Door": "Hall/Door", "Lookouts": ["Hall", "Level/Eyes", "Hall"],
                         "OnAlarm": [{"target": "Hall/Door", "method": "Open"},
                                     {"target": "Level", "method": "Dim", "argument": 0.25}]}],
         "children": [{"name": "Eyes", "active": false}]},
        {"name": "Hall", "children": [{"name": "Door", "components": [{"type": "Door", "enabled": false}]}]}
    ]})");
    auto library = Load();
    const SceneDescription* description = library->FindScene("Test");
    ASSERT_NE(description, nullptr);

    // The library only describes the scene; this step creates the objects and components that the
    // rest of the test looks up by path.
    GetScene().Load(*description);

    GameObject* level = GetScene().Find("Level");
    GameObject* door = GetScene().Find("Hall/Door");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(level->Tag(), "Respawn");
    EXPECT_EQ(level->Layer(), 2);
    EXPECT_EQ(level->GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The rotation is compared by the angle between the two, with a small tolerance, because
    // conversion from degrees rounds and equal components cannot be relied on.
    EXPECT_LT(AngleDegrees(level->GetTransform().LocalRotation(), FromEulerDegrees({0.0f, 90.0f, 0.0f})),
              0.01f);
    EXPECT_EQ(level->GetTransform().LocalScale(), glm::vec3(2.0f));
    // Find also reaches inactive objects, otherwise this line would dereference null.
    EXPECT_FALSE(GetScene().Find("Level/Eyes")->ActiveSelf());
    EXPECT_FALSE(door->GetComponent<Door>()->Enabled());

    // A reference to the live component, not a copy, so that the Dim call further down is visible
    // through guard.Dimmed.
    const Guard& guard = *level->GetComponent<Guard>();
    EXPECT_EQ(guard.Health, 5);
    EXPECT_EQ(guard.Speed, 1.5f);
    EXPECT_EQ(guard.Title, "Night");
    EXPECT_TRUE(guard.Alert);
    EXPECT_EQ(guard.Post, glm::vec3(1.0f, 0.0f, -1.0f));
    EXPECT_EQ(guard.Tint, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(guard.Temper, Mood::Angry);
    EXPECT_EQ(guard.Partner.Get(), door);
    // The same path "Hall/Door" gives the object for Partner but its Door component for Exit: the
    // type of the field decides what a path resolves to.
    EXPECT_EQ(guard.Exit.Get(), door->GetComponent<Door>());
    EXPECT_THAT(guard.Lookouts, ElementsAre(Ref<GameObject>(GetScene().Find("Hall")),
                                            Ref<GameObject>(GetScene().Find("Level/Eyes")),
                                            Ref<GameObject>(GetScene().Find("Hall"))));

    // The size must be asserted before the calls are indexed, since a missing entry would make the
    // accesses below undefined.
    ASSERT_EQ(guard.OnAlarm.size(), 2u);
    EXPECT_EQ(guard.OnAlarm[0].Target.Get(), door);
    EXPECT_EQ(guard.OnAlarm[1].Target.Get(), level);
    // Invoke finds the method by name through the registry. The first call has no argument and
    // raises Opened from 0 to 1; the second passes 0.25 to Dim on the Guard of "Level".
    EXPECT_TRUE(guard.OnAlarm[0].Invoke(Registry()));
    EXPECT_TRUE(guard.OnAlarm[1].Invoke(Registry()));
    EXPECT_EQ(door->GetComponent<Door>()->Opened, 1);
    EXPECT_EQ(guard.Dimmed, 0.25f);
}

// One faulty object and the single issue it must cause. Pointer has to match in full, while
// Message is only a part of the expected text, so a case can pin down as much of the wording as
// matters to it.
struct FaultCase {
    std::string Name;
    // The first object of the scene; a second, "Hall" with a child "Door" that has a Door, follows.
    std::string Object;
    std::string Pointer;
    std::string Message;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a parameter.
// Without it, a failure would print the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.Name;
}

// Joins the content fixture with the parameter, so each case gets a fresh folder and registry.
class SceneFaultTest : public SceneContentTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaultTest, NamesTheFileAndTheJsonPointer) {
    const FaultCase& c = GetParam();
    // The faulty object comes first, which is why nearly all the pointers in the table start at
    // "/objects/0"; "Hall" is "/objects/1" and gives references and calls a valid target.
    WriteScene(
        "Test",
        R"({"objects": [)" + c.Object +
            R"(, {"name": "Hall", "children": [{"name": "Door", "components": [{"type": "Door"}]}]}]})");

    // ElementsAre with one matcher demands exactly one issue. A fault that also sets off a
    // follow-on complaint, or is reported twice, fails the case.
    EXPECT_THAT(Check(), ElementsAre(AllOf(Field(&ContentIssue::File, EndsWith("Test.json")),
                                           Field(&ContentIssue::Path, c.Pointer),
                                           Field(&ContentIssue::Message, HasSubstr(c.Message)))));
}

// The fixed text ends in a comma, so the fields must not be empty and must not begin with one:
// "Health": 2.5 becomes the second member after "type".
std::string WithGuard(const std::string& fields) {
    return R"({"name": "Level", "components": [{"type": "Guard", )" + fields + "}]}";
}

// The pointer of the first component of the first object. The table uses it for whatever component
// stands there, including an unknown type or a Door, not just for a Guard.
const std::string GuardAt = "/objects/0/components/0";

// A Sentry beside its Door, watching the hall, with these fields besides.
std::string WithSentry(const std::string& fields) {
    // Unlike WithGuard, this text ends without a comma, so extra fields bring their own in front,
    // as in , "Shots": -1. An empty string is valid here and leaves just the required Watch.
    return R"({"name": "Level", "components": [{"type": "Door"}, {"type": "Sentry", "Watch": "Hall")" +
           fields + "}]}";
}

// The index is 1 because WithSentry puts the Door first.
const std::string SentryAt = "/objects/0/components/1";

// `count` copies of `entry`, separated by commas.
std::string Repeated(const std::string& entry, int count) {
    std::string entries;
    for (int index = 0; index < count; ++index) {
        // The first entry has no comma before it, so three copies of x give "x, x, x" and a count
        // of 0 gives an empty string, which is still valid inside an array.
        entries += (index == 0 ? "" : ", ") + entry;
    }
    return entries;
}

// An object with a chain of `depth` children below it, each the only child of the one above.
std::string Chain(int depth) {
    std::string chain;
    for (int level = 0; level < depth; ++level) {
        // Each round opens an object and its children array, the innermost object has no
        // "children" at all, and the second loop closes them all. Chain(1) is one Link holding
        // another, so a chain has depth + 1 objects. It is built by loops rather than recursion,
        // which lets the table ask for 20000 levels.
        chain += R"({"name": "Link", "children": [)";
    }
    chain += R"({"name": "Link"})";
    for (int level = 0; level < depth; ++level) {
        chain += "]}";
    }
    return chain;
}

// The pointer of the object `depth` levels down a chain that starts at the first object.
std::string ChainAt(int depth) {
    // ChainAt(2) gives "/objects/0/children/0/children/0". The cases that nest too deep add
    // "/children" to ChainAt(32): the object at level 32 is still allowed, and the fault is the
    // list that would hold level 33.
    std::string pointer = "/objects/0";
    for (int level = 0; level < depth; ++level) {
        pointer += "/children/0";
    }
    return pointer;
}

// Children named Child0, Child1, ...
std::string NumberedChildren(int count) {
    std::string children;
    for (int index = 0; index < count; ++index) {
        // The names differ because siblings may not share one. With equal names, a list meant to
        // test the number of children would break the naming rule as well.
        children +=
            (index == 0 ? "" : ", ") + std::string(R"({"name": "Child)") + std::to_string(index) + "\"}";
    }
    return children;
}

// Most limits are tested one step outside: 65 list entries against 64, 257 children against 256, a
// chain of 33 levels against 32. The large numbers pass the range of a type: 4294967296 is 2^32,
// 18446744073709551615 is 2^64 - 1 and too large for a signed 64-bit integer, 1e39 exceeds a float
// and 1e999 even a double. Faults inside a list point at the entry, as in "/Lookouts/1", but a
// wrong length points at the list. Of two equal names, the later one is blamed.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFaultTest,
    ::testing::Values(
        FaultCase{"UnknownObjectField", R"({"name": "Level", "colour": 1})", "/objects/0/colour",
                  "unknown field 'colour' of an object"},
        FaultCase{"UnknownFieldWithASlash", R"({"name": "Level", "a/b~c": 1})", "/objects/0/a~1b~0c",
                  "unknown field 'a/b~c'"},
        FaultCase{"UnknownComponentField", WithGuard(R"("Armour": 3)"), GuardAt + "/Armour",
                  "unknown field 'Armour' of Guard"},
        FaultCase{"UnknownComponentType", R"({"name": "Level", "components": [{"type": "Dragon"}]})",
                  GuardAt + "/type", "unknown component type 'Dragon'"},
        FaultCase{"ObjectWithoutAName", R"({"tag": "Player"})", "/objects/0/name", "name"},
        FaultCase{"LayerOutOfRange", R"({"name": "Level", "layer": 32})", "/objects/0/layer", "0 to 31"},
        FaultCase{"ShortPosition", R"({"name": "Level", "position": [1, 2]})", "/objects/0/position",
                  "three numbers"},
        FaultCase{"TextForAnInteger", WithGuard(R"("Health": "five")"), GuardAt + "/Health", "integer"},
        FaultCase{"FractionForAnInteger", WithGuard(R"("Health": 2.5)"), GuardAt + "/Health", "integer"},
        FaultCase{"IntegerBeyond32Bits", WithGuard(R"("Health": 4294967296)"), GuardAt + "/Health",
                  "integer"},
        FaultCase{"IntegerBeyond63Bits", WithGuard(R"("Health": 18446744073709551615)"), GuardAt + "/Health",
                  "integer"},
        FaultCase{"BooleanForANumber", WithGuard(R"("Speed": true)"), GuardAt + "/Speed", "number"},
        FaultCase{"NumberBeyondFloatRange", WithGuard(R"("Speed": 1e39)"), GuardAt + "/Speed",
                  "finite number"},
        FaultCase{"NumberForAString", WithGuard(R"("Title": 3)"), GuardAt + "/Title", "string"},
        FaultCase{"TextForABoolean", WithGuard(R"("Alert": "yes")"), GuardAt + "/Alert", "boolean"},
        FaultCase{"NumberBeyondDoubleRange", WithGuard(R"("Speed": 1e999)"), GuardAt + "/Speed",
                  "finite number"},
        FaultCase{"VectorElementBeyondDoubleRange", WithGuard(R"("Post": [1, -1e999, 0])"),
                  GuardAt + "/Post/1", "finite number"},
        FaultCase{"RequiredReferenceLeftOut",
                  R"({"name": "Level", "components": [{"type": "Door"}, {"type": "Sentry"}]})",
                  SentryAt + "/Watch", "missing the required field 'Watch' of Sentry"},
        FaultCase{"RequiredReferenceNull",
                  R"({"name": "Level", "components": [{"type": "Door"}, {"type": "Sentry", "Watch": null}]})",
                  SentryAt + "/Watch", "'Watch' of Sentry is required"},
        FaultCase{"IntegerAboveItsBound", WithSentry(R"(, "Shots": 1000000000)"), SentryAt + "/Shots",
                  "'Shots' is 1000000000; it must lie from 0 to 100"},
        FaultCase{"IntegerBelowItsBound", WithSentry(R"(, "Shots": -1)"), SentryAt + "/Shots",
                  "'Shots' is -1; it must lie from 0 to 100"},
        FaultCase{"NumberAboveItsBound", WithSentry(R"(, "Reach": 1e30)"), SentryAt + "/Reach",
                  "'Reach' is 1e+30; it must lie from 0.5 to 50"},
        FaultCase{"ComponentWithoutTheOneItNeeds",
                  R"({"name": "Level", "components": [{"type": "Sentry", "Watch": "Hall"}]})",
                  GuardAt + "/type", "Sentry needs a Door on the same object"},
        FaultCase{"ShortVector", WithGuard(R"("Post": [1, 2])"), GuardAt + "/Post", "three numbers"},
        FaultCase{"VectorBeyondFloatRange", WithGuard(R"("Post": [1, 2, -1e39])"), GuardAt + "/Post",
                  "three numbers"},
        FaultCase{"ShortColour", WithGuard(R"("Tint": [1, 1, 1])"), GuardAt + "/Tint", "four numbers"},
        FaultCase{"TextForEnabled", R"({"name": "Level", "components": [{"type": "Door", "enabled": 1}]})",
                  GuardAt + "/enabled", "boolean"},
        FaultCase{"BadEnumValue", WithGuard(R"("Mood": "Sleepy")"), GuardAt + "/Mood",
                  "unknown value 'Sleepy'; expected one of Calm, Angry"},
        FaultCase{"NumberForAnEnum", WithGuard(R"("Mood": 1)"), GuardAt + "/Mood", "value name"},
        FaultCase{"NumberForAReference", WithGuard(R"("Partner": 5)"), GuardAt + "/Partner", "object path"},
        FaultCase{"DanglingReference", WithGuard(R"("Partner": "Hall/Window")"), GuardAt + "/Partner",
                  "no object at path 'Hall/Window'"},
        FaultCase{"DanglingReferenceNamesItsFieldAndType", WithGuard(R"("Partner": "Hall/Window")"),
                  GuardAt + "/Partner", "no object at path 'Hall/Window' for the field 'Partner' of Guard"},
        FaultCase{"ReferenceToAnObjectWithoutTheComponent", WithGuard(R"("Door": "Hall")"), GuardAt + "/Door",
                  "object 'Hall' has no component"},
        FaultCase{"PathForAListOfObjects", WithGuard(R"("Lookouts": "Hall")"), GuardAt + "/Lookouts",
                  "array of object paths"},
        FaultCase{"NumberInAListOfObjects", WithGuard(R"("Lookouts": ["Hall", 2])"), GuardAt + "/Lookouts/1",
                  "expected an object path"},
        FaultCase{"DanglingPathInAListOfObjects", WithGuard(R"("Lookouts": ["Hall", "Hall/Window"])"),
                  GuardAt + "/Lookouts/1", "no object at path 'Hall/Window'"},
        FaultCase{"ObjectForACallList", WithGuard(R"("OnAlarm": {})"), GuardAt + "/OnAlarm",
                  "array of calls"},
        FaultCase{"CallWithoutAMethod", WithGuard(R"("OnAlarm": [{"target": "Hall/Door"}])"),
                  GuardAt + "/OnAlarm/0", "\"method\""},
        FaultCase{"UnknownFieldOfACall",
                  WithGuard(R"("OnAlarm": [{"target": "Hall/Door", "method": "Open", "delay": 1}])"),
                  GuardAt + "/OnAlarm/0/delay", "unknown field 'delay' of a call"},
        FaultCase{"DanglingCallTarget", WithGuard(R"("OnAlarm": [{"target": "Nowhere", "method": "Open"}])"),
                  GuardAt + "/OnAlarm/0/target", "no object at path 'Nowhere'"},
        FaultCase{"UnknownMethod", WithGuard(R"("OnAlarm": [{"target": "Hall/Door", "method": "Slam"}])"),
                  GuardAt + "/OnAlarm/0/method", "object 'Hall/Door' has no method 'Slam'"},
        FaultCase{"ArgumentForAMethodWithout",
                  WithGuard(R"("OnAlarm": [{"target": "Hall/Door", "method": "Open", "argument": 1}])"),
                  GuardAt + "/OnAlarm/0/argument", "takes no argument"},
        FaultCase{"MissingArgument", WithGuard(R"("OnAlarm": [{"target": "Level", "method": "Dim"}])"),
                  GuardAt + "/OnAlarm/0", "needs an \"argument\""},
        FaultCase{"PositionFarBeyondTheLevel", R"({"name": "Level", "position": [0, 0, -1e30]})",
                  "/objects/0/position", "a position lies at most 10000 from its parent"},
        FaultCase{"PositionJustBeyondItsBound", R"({"name": "Level", "position": [10000.5, 0, 0]})",
                  "/objects/0/position", "a position lies at most 10000 from its parent"},
        FaultCase{"ListLongerThanItsBound", WithGuard(R"("Lookouts": [)" + Repeated(R"("Hall")", 65) + "]"),
                  GuardAt + "/Lookouts", "a list holds at most 64 entries; this one 65"},
        FaultCase{
            "CallListLongerThanItsBound",
            WithGuard(R"("OnAlarm": [)" + Repeated(R"({"target": "Hall/Door", "method": "Open"})", 65) + "]"),
            GuardAt + "/OnAlarm", "a list holds at most 64 entries"},
        FaultCase{"TooManyComponents",
                  R"({"name": "Level", "components": [)" + Repeated(R"({"type": "Door"})", 65) + "]}",
                  "/objects/0/components", "a list holds at most 64 entries"},
        FaultCase{"TooManyChildren", R"({"name": "Level", "children": [)" + NumberedChildren(257) + "]}",
                  "/objects/0/children", "an object holds at most 256 children; this one 257"},
        FaultCase{"SiblingsOfOneName",
                  R"({"name": "Level", "children": [{"name": "Eyes"}, {"name": "Eyes"}]})",
                  "/objects/0/children/1/name", "a sibling is already named 'Eyes'"},
        FaultCase{"TopObjectsOfOneName", R"({"name": "Hall"})", "/objects/1/name",
                  "another top object of the scene is already named 'Hall'"},
        FaultCase{"ChainOneLevelTooDeep", Chain(33), ChainAt(32) + "/children",
                  "objects nest at most 32 levels below the top object"},
        FaultCase{"ChainFarTooDeep", Chain(20000), ChainAt(32) + "/children",
                  "objects nest at most 32 levels below the top object"}),
    CaseName{});

// The counterpart of the cases just outside the limits: 256 children, 32 levels of nesting and 64
// list entries are all accepted. The position (-10000, 10000, 0) is about 14142 from its parent in
// a straight line and still passes, so the limit of 10000 holds for each coordinate on its own.
TEST_F(SceneContentTest, ContentAtEveryBoundIsRead) {
    // The top objects are Level, Link and Hall, so no two share a name. The links inside the chain
    // do, which is allowed because none of them has a sibling.
    WriteScene("Test", R"({"objects": [{"name": "Level", "position": [-10000, 10000, 0], "children": [)" +
                           NumberedChildren(256) + R"(]}, )" + Chain(32) + R"(,
        {"name": "Hall", "components": [{"type": "Guard", "Lookouts": [)" +
                           Repeated(R"("Hall")", 64) + "]}]}]}");

    EXPECT_THAT(Check(), ::testing::IsEmpty());
}

// Covers a field beside "objects", outside any object. In a JSON pointer the slash separates
// steps, so a slash within a key is written ~1, and a tilde ~0; "a/b" therefore becomes "/a~1b".
TEST_F(SceneContentTest, AnUnknownSceneFieldIsNamedByItsEscapedPointer) {
    WriteScene("Test", R"({"objects": [], "a/b": 1})");

    EXPECT_THAT(Check(), ElementsAre(Field(&ContentIssue::Path, "/a~1b")));
}

TEST_F(SceneContentTest, InvalidJsonNamesTheFile) {
    // The text ends inside the array, so parsing fails. The failure still comes back as an
    // ordinary issue in Check's list and not as an exception.
    std::filesystem::path file = WriteScene("Broken", R"({"objects": [)");

    EXPECT_THAT(Check(),
                ElementsAre(AllOf(Field(&ContentIssue::File, file.string()), Field(&ContentIssue::Path, ""),
                                  Field(&ContentIssue::Message, HasSubstr("not valid JSON")))));
}

// One fault must not hide the next, neither within a component, nor after a component of unknown
// type, nor in another file.
TEST_F(SceneContentTest, EveryFaultOfEveryFileComesInOneError) {
    // Six faults in this file: the field "colour", the type "Dragon", and in the Guard its Health,
    // Mood, Partner and the method of its call. The call's target is valid, so only the method is
    // reported for it.
    std::filesystem::path first = WriteScene("First", R"({"objects": [
        {"name": "Level", "colour": 1,
         "components": [{"type": "Dragon"},
                        {"type": "Guard", "Health": "five", "Mood": "Sleepy", "Partner": "Nowhere",
                         "OnAlarm": [{"target": "Level", "method": "Explode"}]}]}]})");
    // The seventh fault: a layer below the range of 0 to 31.
    std::filesystem::path second = WriteScene("Second", R"({"objects": [{"name": "Hall", "layer": -1}]})");

    try {
        Load();
        // Reached only if Load returns, which would mean that faulty content was accepted.
        FAIL() << "the content loaded";
    } catch (const ContentError& error) {
        // Matches an issue by place alone; the wording is left to the checks on what() below.
        auto issue = [](const std::filesystem::path& file, const std::string& pointer) {
            return AllOf(Field(&ContentIssue::File, file.string()), Field(&ContentIssue::Path, pointer));
        };
        // The order of the issues is left open, but each must appear exactly once and no others
        // may be added.
        EXPECT_THAT(error.Issues(),
                    UnorderedElementsAre(issue(first, "/objects/0/colour"), issue(first, GuardAt + "/type"),
                                         issue(first, "/objects/0/components/1/Health"),
                                         issue(first, "/objects/0/components/1/Mood"),
                                         issue(first, "/objects/0/components/1/Partner"),
                                         issue(first, "/objects/0/components/1/OnAlarm/0/method"),
                                         issue(second, "/objects/0/layer")));
        // The text of the exception joins file, pointer and message with ": ", and faults of both
        // files must be found in the same text.
        EXPECT_THAT(error.what(),
                    HasSubstr(first.string() + ": /objects/0/components/1/Mood: unknown value"));
        EXPECT_THAT(error.what(), HasSubstr(second.string() + ": /objects/0/layer: "));
    }
}

} // namespace
} // namespace roomfall
