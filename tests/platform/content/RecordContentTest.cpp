/*
 * Writes JSON files into a temporary folder and reads them back through the content library, as
 * records, record references and template references. The types at the top describe their fields
 * to the registry, which ties each JSON key to a member. Check returns the faults as a list, while
 * Load gives the library or throws on the same faults, so the tests use the first for messages and
 * the second for values.
 */
#include "platform/content/ContentLibrary.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"
#include "platform/store/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// The enumerators count up from 0 in the order of the names given to the field in Loot, so a new
// one goes in the same place in both.
enum class Kind : std::int32_t { Coin, Gem };

struct Loot {
    static void Describe(TypeBuilder& type) {
        // The JSON key is the text given here, not the member's name: "Kind" fills Type.
        type.Field("Kind", &Loot::Type, {"Coin", "Gem"}).Field("Chance", &Loot::Chance).Field("Count", &Loot::Count);
    }

    Kind Type = Kind::Coin;
    float Chance = 0.0f;
    int Count = 0;
};

class Monster : public Record {
public:
    static void Describe(TypeBuilder& type) {
        type.Field("HP", &Monster::HP)
            .Field("Body", &Monster::Body)
            .Field("Drop", &Monster::Drop)
            .Field("Sounds", &Monster::Sounds)
            .Field("Minion", &Monster::Minion);
    }

    float HP = 5.0f;
    TemplateRef Body;
    std::vector<Loot> Drop;
    std::vector<std::string> Sounds;
    // Points at the library's own record, and stays null when the JSON names none.
    const Monster* Minion = nullptr;
};

class Bestiary : public Record {
public:
    static void Describe(TypeBuilder& type) { type.Field("All", &Bestiary::All); }

    std::vector<const Monster*> All;
};

// A component of a template that names records and other templates.
class Spawner : public Behaviour {
public:
    static void Describe(TypeBuilder& type) { type.Field("Kind", &Spawner::Kind).Field("Shot", &Spawner::Shot); }

    // Here Kind is a record reference, unrelated to the enum of the same name, which it hides
    // inside this class.
    const Monster* Kind = nullptr;
    TemplateRef Shot;
};

class RecordContentTest : public SceneFixture {
protected:
    // Types must be known before any Check or Load. The record names double as folder names: files
    // in Monster are read as Monster records.
    RecordContentTest() {
        Registry().RegisterStruct<Loot>("Loot");
        Registry().RegisterRecord<Monster>("Monster");
        Registry().RegisterRecord<Bestiary>("Bestiary");
        Registry().Register<Spawner>("Spawner");
    }

    void Write(const std::string& relative, const std::string& json) {
        std::filesystem::path file = _folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        WriteBytes(file, json);
    }
    std::vector<ContentIssue> Check() { return ContentLibrary::Check(_folder.Path(), Registry()); }
    std::unique_ptr<ContentLibrary> Load() { return ContentLibrary::Load(_folder.Path(), Registry()); }
    std::filesystem::path File(const std::string& relative) const { return _folder.Path() / relative; }

private:
    TemporaryFolder _folder;
};

TEST_F(RecordContentTest, ReadsRecordsInFileNameOrderWithTheirReferences) {
    Write("templates/Bat.json", R"({"name": "Bat", "components": [{"type": "Spawner", "Kind": "b_Imp", "Shot": "Spit"}]})");
    Write("templates/Spit.json", R"({"name": "Spit"})");
    // Written before a_Rat, yet listed after it, because the order comes from the file names. Its
    // second drop leaves out Kind and Count and so stays a Coin.
    Write("Monster/b_Imp.json", R"({"HP": 12, "Body": "Bat", "Sounds": ["hiss", "growl"],
        "Drop": [{"Kind": "Gem", "Chance": 25, "Count": 2}, {"Chance": 50}]})");
    // Names a record that sorts after it, so references can only be settled once the records have
    // been read.
    Write("Monster/a_Rat.json", R"({"Minion": "b_Imp"})");
    // Has no .json ending and must not be counted as a third monster.
    Write("Monster/notes.txt", "not a record");
    Write("Bestiary/All.json", R"({"All": ["b_Imp", "a_Rat"]})");

    auto library = Load();

    std::vector<const Monster*> monsters = library->Records<Monster>();
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[0]->RecordName(), "a_Rat");
    EXPECT_EQ(monsters[1]->RecordName(), "b_Imp");
    const Monster& imp = *monsters[1];
    EXPECT_EQ(monsters[0]->HP, 5.0f);
    EXPECT_EQ(monsters[0]->Minion, &imp);
    EXPECT_EQ(imp.HP, 12.0f);
    EXPECT_EQ(imp.Body.Get(), library->FindTemplate("Bat"));
    EXPECT_THAT(imp.Sounds, ElementsAre("hiss", "growl"));
    ASSERT_EQ(imp.Drop.size(), 2u);
    EXPECT_EQ(imp.Drop[0].Type, Kind::Gem);
    EXPECT_EQ(imp.Drop[0].Count, 2);
    EXPECT_EQ(imp.Drop[1].Type, Kind::Coin);
    EXPECT_EQ(imp.Drop[1].Chance, 50.0f);

    const Spawner& spawner = *library->FindTemplate("Bat")->GetComponent<Spawner>();
    EXPECT_EQ(spawner.Kind, &imp);
    EXPECT_EQ(spawner.Shot.Get(), library->FindTemplate("Spit"));
    EXPECT_THAT(library->FindRecord<Bestiary>("All")->All, ElementsAre(&imp, monsters[0]));
}

TEST_F(RecordContentTest, AnInstantiatedTemplateKeepsItsRecordAndTemplateReferences) {
    Write("templates/Bat.json", R"({"name": "Bat", "components": [{"type": "Spawner", "Kind": "Imp", "Shot": "Bat"}]})");
    Write("Monster/Imp.json", "{}");
    auto library = Load();

    GameObject& bat = GetScene().Instantiate(*library->FindTemplate("Bat"));

    EXPECT_EQ(bat.GetComponent<Spawner>()->Kind, library->FindRecord<Monster>("Imp"));
    // Bat names itself as its Shot, and the copy must go on pointing at the template in the
    // library and not at the copy.
    EXPECT_EQ(bat.GetComponent<Spawner>()->Shot.Get(), library->FindTemplate("Bat"));
}

// One broken file and the single fault expected of it: the file's path within the folder, its
// text, the JSON pointer to the fault and part of the message.
struct RecordFault {
    std::string Name;
    std::string File;
    std::string Json;
    std::string Pointer;
    std::string Message;
};

// GoogleTest finds this by overload when it prints a parameter; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const RecordFault& c, std::ostream* out) {
    *out << c.Name;
}

class RecordFaultTest : public RecordContentTest, public ::testing::WithParamInterface<RecordFault> {};

TEST_P(RecordFaultTest, NamesTheFilePointerAndProblem) {
    const RecordFault& fault = GetParam();
    // A sound record beside the broken one. Two cases lean on it: the list whose first entry is
    // Good, and good.json, whose name differs from it by case alone.
    Write("Monster/Good.json", "{}");
    Write(fault.File, fault.Json);

    std::vector<ContentIssue> issues = Check();

    ASSERT_EQ(issues.size(), 1u) << issues.front().Describe();
    EXPECT_EQ(issues[0].File, File(fault.File).string());
    EXPECT_EQ(issues[0].Path, fault.Pointer);
    EXPECT_THAT(issues[0].Message, HasSubstr(fault.Message));
    EXPECT_THROW(Load(), ContentError);
}

// Pointers count entries from 0, so /All/1 is the second. A fault of a whole file, such as broken
// JSON, a record that is not an object or a repeated name, has an empty pointer.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecordFaultTest,
    ::testing::Values(
        RecordFault{"MisspeltField", "Monster/Bad.json", R"({"Hp": 3})", "/Hp", "unknown field 'Hp' of Monster"},
        RecordFault{"WrongType", "Monster/Bad.json", R"({"HP": "three"})", "/HP", "expected a finite number"},
        RecordFault{"DanglingRecord", "Monster/Bad.json", R"({"Minion": "Ghost"})", "/Minion",
                    "no Monster record named 'Ghost'"},
        RecordFault{"DanglingTemplate", "Monster/Bad.json", R"({"Body": "Ghost"})", "/Body",
                    "no template named 'Ghost'"},
        RecordFault{"DanglingListEntry", "Bestiary/All.json", R"({"All": ["Good", "Ghost"]})", "/All/1",
                    "no Monster record named 'Ghost'"},
        RecordFault{"BadEnumInStruct", "Monster/Bad.json", R"({"Drop": [{"Kind": "Ruby"}]})", "/Drop/0/Kind",
                    "unknown value 'Ruby'"},
        RecordFault{"UnknownStructField", "Monster/Bad.json", R"({"Drop": [{"Weight": 1}]})", "/Drop/0/Weight",
                    "unknown field 'Weight' of Loot"},
        RecordFault{"NotAStringInList", "Monster/Bad.json", R"({"Sounds": ["hiss", 3]})", "/Sounds/1",
                    "expected a string"},
        RecordFault{"NotAnObject", "Monster/Bad.json", R"([1, 2])", "", "expected a Monster record"},
        RecordFault{"BrokenJson", "Monster/Bad.json", R"({"HP": )", "", "not valid JSON"},
        RecordFault{"DuplicateNameByCase", "Monster/good.json", "{}", "", "duplicate Monster record name"}),
    CaseName());

TEST_F(RecordContentTest, ListsEveryFaultOfEveryFileAndRunsRulesOnlyOnSoundContent) {
    Write("Monster/A.json", R"({"Hp": 1, "HP": true})");
    Write("Monster/B.json", R"({"Minion": "Nobody"})");
    int ruleRuns = 0;
    ContentLibrary::Rule rule = [&](const ContentLibrary&, std::vector<ContentIssue>&) { ++ruleRuns; };

    std::vector<ContentIssue> issues = ContentLibrary::Check(File(""), Registry(), {rule});

    // Two from A.json, the unknown Hp and the boolean HP, and one from B.json for its missing
    // Minion.
    EXPECT_EQ(issues.size(), 3u);
    // A rule would otherwise look at records whose fields and references are not all filled in.
    EXPECT_EQ(ruleRuns, 0);
}

TEST_F(RecordContentTest, RulesReportOverSoundContent) {
    Write("Monster/A.json", "{}");
    ContentLibrary::Rule needsTwo = [](const ContentLibrary& library, std::vector<ContentIssue>& issues) {
        if (library.Records<Monster>().size() < 2) {
            // The pointer stays empty because the complaint is about the folder and not about a
            // place in a file.
            issues.push_back({(library.Folder() / "Monster").string(), "", "needs two monsters"});
        }
    };

    std::vector<ContentIssue> issues = ContentLibrary::Check(File(""), Registry(), {needsTwo});

    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].File, EndsWith("Monster"));
    EXPECT_EQ(issues[0].Message, "needs two monsters");
}

TEST_F(RecordContentTest, AFolderThatDoesNotExistIsAFault) {
    std::vector<ContentIssue> issues = ContentLibrary::Check(File("missing"), Registry());

    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Message, "not a content folder");
}

} // namespace
} // namespace roomfall
