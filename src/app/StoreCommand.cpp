/*
 * Runs one command line against a settings store file and turns the outcome into an exit code.
 * RunStoreCommand looks up the first word in the Verbs table, ParseArguments checks the other
 * words against that row, and the row's function pointer does the work. The verb functions index
 * Operands unchecked, because parsing lets through exactly the row's OperandCount. Trouble travels
 * as exceptions, UsageError for the command line or value and StoreError for the store, and both
 * are printed in RunStoreCommand.
 */
#include "app/StoreCommand.h"

#include "platform/math/NumberText.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/StoreError.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace roomfall {

namespace {

constexpr std::string_view Usage = "usage: roomfall store list --store PATH\n"
                                   "       roomfall store get KEY --store PATH\n"
                                   "       roomfall store set KEY VALUE [--int|--float] --store PATH\n"
                                   "       roomfall store reset --store PATH\n";

// A command line or value the command cannot act on.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words after the verb, sorted: Operands holds KEY and then VALUE, as far as the verb takes
// them, and Type stays empty unless --int or --float was given.
struct StoreArguments {
    std::vector<std::string> Operands;
    std::filesystem::path StorePath;
    std::optional<StoreValueType> Type;
};

// The whole text as a number of this type, or nullopt when any of it is not part of one.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer is checked as
    // well: "12x" yields 12 but stops before the x and is refused. Empty text, a leading space or
    // plus sign, and a number out of range fail through ec.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatValue(const StoreEntry& entry) {
    if (entry.Type == StoreValueType::Int) {
        return std::to_string(entry.IntValue);
    }
    return ExactText(entry.FloatValue);
}

std::string_view TypeName(StoreValueType type) {
    return type == StoreValueType::Int ? "int" : "float";
}

bool StoreExists(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form lets a failed lookup become a StoreError; a path that is merely missing
    // sets no error and gives false.
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        throw StoreError(StoreName(path), "cannot be examined: " + error.message());
    }
    return exists;
}

std::unique_ptr<SqliteSettingsStore> OpenExistingStore(const std::filesystem::path& path) {
    // OpenFile can also create a store, which is how Set uses it, so a mistyped path has to be
    // caught here before list, get or reset opens it.
    if (!StoreExists(path)) {
        throw StoreError(StoreName(path), "does not exist");
    }
    return SqliteSettingsStore::OpenFile(path, SavedEntryProblem);
}

std::optional<StoreEntry> FindEntry(const SettingsStore& store, std::string_view key) {
    std::vector<StoreEntry> entries = store.Entries();
    const auto entry = std::ranges::find(entries, key, &StoreEntry::Key);
    if (entry == entries.end()) {
        return std::nullopt;
    }
    return std::move(*entry);
}

void List(const StoreArguments& arguments, std::ostream& out) {
    const std::unique_ptr<SqliteSettingsStore> store = OpenExistingStore(arguments.StorePath);
    for (const StoreEntry& entry : store->Entries()) {
        out << entry.Key << '\t' << TypeName(entry.Type) << '\t' << FormatValue(entry) << '\n';
    }
}

void Get(const StoreArguments& arguments, std::ostream& out) {
    const std::unique_ptr<SqliteSettingsStore> store = OpenExistingStore(arguments.StorePath);
    const std::string& key = arguments.Operands[0];
    // Stands in for a key the store lacks: zero in the type the game keeps the key with, or int
    // for a key it does not know. Unlike set, get does not refuse unknown keys.
    const StoreEntry missing{key, SavedKeyType(key).value_or(StoreValueType::Int), 0, 0.0f};
    out << FormatValue(FindEntry(*store, key).value_or(missing)) << '\n';
}

// The type the game keeps the key with; a --int or --float that says otherwise is refused.
StoreValueType ChooseType(const StoreArguments& arguments) {
    const std::string& key = arguments.Operands[0];
    const std::optional<StoreValueType> savedType = SavedKeyType(key);
    if (!savedType) {
        throw UsageError("key \"" + key + "\" is not a key the game keeps");
    }
    if (arguments.Type && *arguments.Type != *savedType) {
        throw UsageError("key " + key + " is kept as " + std::string(TypeName(*savedType)) + ", not as " +
                         std::string(TypeName(*arguments.Type)));
    }
    return *savedType;
}

// Opens the store only when it exists before the value is checked, so a bad value never leaves a new
// file behind.
void Set(const StoreArguments& arguments, std::ostream&) {
    // Because an existing store is opened first, a problem with the file is reported ahead of one
    // with the key or value.
    std::unique_ptr<SqliteSettingsStore> store =
        StoreExists(arguments.StorePath)
            ? SqliteSettingsStore::OpenFile(arguments.StorePath, SavedEntryProblem)
            : nullptr;
    const std::string& key = arguments.Operands[0];
    const std::string& text = arguments.Operands[1];
    const StoreValueType type = ChooseType(arguments);
    // At most one of these two is filled, the one matching the key's type, so both being empty
    // means the text did not parse. For an int key "1.5" is refused, as parsing stops at the
    // point.
    const std::optional<int> intValue = type == StoreValueType::Int ? ParseNumber<int>(text) : std::nullopt;
    const std::optional<float> floatValue =
        type == StoreValueType::Float ? ParseNumber<float>(text) : std::nullopt;
    if (!intValue && !floatValue) {
        throw UsageError("value \"" + text + "\" for " + key + " is not " +
                         (type == StoreValueType::Int ? "an int" : "a float"));
    }
    const StoreEntry entry{key, type, intValue.value_or(0), floatValue.value_or(0.0f)};
    // The same check that OpenFile is given runs on the new entry before anything is written, so a
    // refused value leaves the stored one unchanged.
    if (const std::optional<std::string> problem = SavedEntryProblem(entry)) {
        throw UsageError("value for " + key + " " + *problem);
    }
    if (!store) {
        store = SqliteSettingsStore::OpenFile(arguments.StorePath, SavedEntryProblem);
    }
    if (intValue) {
        store->SetInt(key, *intValue);
    } else {
        store->SetFloat(key, *floatValue);
    }
}

void Reset(const StoreArguments& arguments, std::ostream&) {
    OpenExistingStore(arguments.StorePath)->Reset();
}

// What each verb takes: how many of KEY and VALUE, in that order, and whether --int/--float apply.
struct VerbShape {
    std::string_view Name;
    std::size_t OperandCount;
    bool TakesTypeFlag;
    void (*Run)(const StoreArguments& arguments, std::ostream& out);
};

constexpr std::array<std::string_view, 2> OperandNames{"KEY", "VALUE"};

// OperandCount must not exceed the size of OperandNames, which ParseArguments indexes to name a
// missing operand.
constexpr std::array<VerbShape, 4> Verbs{{
    {"list", 0, false, List},
    {"get", 1, false, Get},
    {"set", 2, true, Set},
    {"reset", 0, false, Reset},
}};

const VerbShape& FindVerb(std::string_view name) {
    const auto verb = std::ranges::find(Verbs, name, &VerbShape::Name);
    if (verb == Verbs.end()) {
        throw UsageError("unknown verb \"" + std::string(name) + "\"");
    }
    return *verb;
}

// Flags and operands may come in any order after the verb, which is args[0] and is skipped. Only
// words starting with two dashes count as flags, so a value such as -5 is still an operand.
StoreArguments ParseArguments(const VerbShape& verb, const std::vector<std::string>& args) {
    StoreArguments parsed;
    std::optional<std::filesystem::path> storePath;
    for (std::size_t index = 1; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg == "--store") {
            if (storePath) {
                throw UsageError("--store given more than once");
            }
            // The next word is taken as the path whatever it looks like, so "--store --int" names
            // a file called --int.
            if (index + 1 == args.size() || args[index + 1].empty()) {
                throw UsageError("--store needs a PATH");
            }
            storePath = args[++index];
        } else if (verb.TakesTypeFlag && (arg == "--int" || arg == "--float")) {
            const StoreValueType type = arg == "--int" ? StoreValueType::Int : StoreValueType::Float;
            // Repeating the same flag is accepted; only a differing one is refused.
            if (parsed.Type && parsed.Type != type) {
                throw UsageError("--int and --float exclude each other");
            }
            parsed.Type = type;
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown flag " + arg + " for " + std::string(verb.Name));
        } else if (parsed.Operands.size() == verb.OperandCount) {
            throw UsageError("unexpected argument \"" + arg + "\" for " + std::string(verb.Name));
        } else {
            parsed.Operands.push_back(arg);
        }
    }
    if (parsed.Operands.size() < verb.OperandCount) {
        // The number of operands read is the index of the first one missing: set with only a KEY
        // has one, so the message names VALUE.
        throw UsageError("missing " + std::string(OperandNames[parsed.Operands.size()]) + " for " +
                         std::string(verb.Name));
    }
    if (!storePath) {
        throw UsageError("--store PATH is required");
    }
    parsed.StorePath = *storePath;
    return parsed;
}

} // namespace

int RunStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) {
            throw UsageError("missing verb");
        }
        const VerbShape& verb = FindVerb(args.front());
        // Parsing finishes before Run is entered, so a malformed command line is refused without
        // the store being touched.
        verb.Run(ParseArguments(verb, args), out);
        return 0;
    } catch (const UsageError& error) {
        err << "roomfall store: " << error.what() << '\n' << Usage;
        return 2;
    } catch (const StoreError& error) {
        // The usage text is left out here, since the command line was well formed and the store is
        // what failed.
        err << "roomfall store: " << error.what() << '\n';
        return 1;
    }
}

} // namespace roomfall
