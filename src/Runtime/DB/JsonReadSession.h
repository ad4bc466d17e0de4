#pragma once

#include "Runtime/DB/DataType.h"
#include "Runtime/DB/IDataBase.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KesUtil::Json {

// What the reader's entries share while they read one text. They call one another through the
// cells they fill, so this state lives beside them: one session per thread and text, joined by
// every entry that reads the same text and ended when the outermost one returns.
//
// - Nesting: every object and array is one level, and a level past MaxDepth refuses the whole text,
//   so no text exhausts the stack. Nothing inside the read recovers from that refusal.
// - Failed reads: the untyped dictionary lets a present cell read a value and, when that fails,
//   builds a new cell from the same position. Building a new cell from a position, and reading into
//   a container that this very read built, depend on the text alone, so the session remembers which
//   of them failed and raises the same error at once when one comes again: each such read then runs
//   once, and a text whose objects repeat their keys reads in time linear in its length instead of
//   doubling its work with every level. A failed read leaves a partly read cell behind; a repeat is
//   skipped only where that cell cannot be seen afterwards: inside a new cell still being built,
//   which is either dropped whole or took in a replacement for every cell whose read failed.
// - Table files: a strict session refuses what the lenient dialect passes over (TableTextForm).
// - Where a table file's read stands (row, column), for an error that names them.
class JsonReadSession {
public:
    static constexpr int MaxDepth = 512;

    // Joins this thread's session on the same text, or opens one that ends with the scope.
    class Scope;

    // One level of nesting while the guard lives; the one past MaxDepth raises.
    class Level {
    public:
        explicit Level(JsonReadSession& session);
        ~Level() { --session.depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        JsonReadSession& session;
    };

    // Where a table file's read stands.
    struct Place {
        int row = -1;
        bool inColumn = false;
        // Empty for a column that the row type does not declare: such a name comes from the text.
        std::string column;
        KesDB::DataType kind = KesDB::DataType::None;
    };

    JsonReadSession(std::string_view json, JsonReadSession* previous);
    JsonReadSession(const JsonReadSession&) = delete;
    JsonReadSession& operator=(const JsonReadSession&) = delete;

    // This thread's session on the text; none outside a read of it.
    static JsonReadSession* Of(std::string_view json);

    bool Strict() const { return strict; }
    void SetStrict(bool value) { strict = value; }
    int Depth() const { return depth; }

    // The depth at which a table's rows are read, and where the read stands among them.
    int RowDepth() const { return rowDepth; }
    void SetRowDepth(int value) { rowDepth = value; }
    Place& Where() { return place; }

    // Whether a level past MaxDepth was refused: the read then fails as a whole.
    bool TooDeep() const { return tooDeep; }

    // Builds a new cell from the position through `build`, or raises at once the error with which
    // building one from the same position failed before.
    template <class Build> KesDB::CellPtr BuildCell(int& counter, Build build) {
        const Step step{0, counter};
        Replay(step, counter);
        Frame frame(*this);
        KesDB::CellPtr cell;
        if (!Repeatable(0)) {
            cell = build();
        } else {
            try {
                cell = build();
            } catch (...) {
                Remember(step, counter);
                throw;
            }
        }
        Track(cell, step);
        return cell;
    }

    // Lets `cell` read from the position through `read`, as the untyped dictionary lets its present
    // cells. A container that this session built reads from a position at most once in each of its
    // states; a repeated read that failed raises the same error at once.
    template <class Read> void ReadInto(const KesDB::CellPtr& cell, int& counter, Read read) {
        InPlace reading(*this);
        auto tracked = built.find(cell.get());
        if (tracked == built.end()) {
            read();
            return;
        }
        const Step step{tracked->second.state, counter};
        if (InsideNewCell(tracked->second)) Replay(step, counter);
        if (!Repeatable(1)) {
            read();
        } else {
            try {
                read();
            } catch (...) {
                Remember(step, counter);
                throw;
            }
        }
        // The read may have built cells of its own, which moves the entries.
        built[cell.get()].state = StateAfter(step);
    }

private:
    // One read: from a cell's state (0: a new cell) at a position. The text decides the rest.
    struct Step {
        std::uint32_t state;
        int position;
        bool operator==(const Step&) const = default;
    };
    struct StepHash {
        std::size_t operator()(const Step& step) const;
    };
    struct Failure {
        std::exception_ptr error;
        int end;
    };
    struct Built {
        KesDB::CellPtr cell; // kept alive, so that no other cell takes its address during the read
        std::uint32_t state;
        // The outermost new cell being built when this one was made.
        std::uint32_t owner;
    };
    // A new cell being built, while the guard lives.
    class Frame {
    public:
        explicit Frame(JsonReadSession& session) : session(session) { session.frames.push_back(++session.lastFrame); }
        ~Frame() { session.frames.pop_back(); }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        JsonReadSession& session;
    };

    bool InsideNewCell(const Built& cell) const { return !frames.empty() && frames.front() == cell.owner; }

    // A present cell's read in place, while the guard lives.
    class InPlace {
    public:
        explicit InPlace(JsonReadSession& session) : session(session) { ++session.inPlace; }
        ~InPlace() { --session.inPlace; }
        InPlace(const InPlace&) = delete;
        InPlace& operator=(const InPlace&) = delete;

    private:
        JsonReadSession& session;
    };

    // Whether a read can come again: only a present cell's failed read makes its dictionary read the
    // same text once more, so a read is remembered (and pays for catching its failure) only inside
    // such a read; `own` is 1 for a read that is itself a present cell's.
    bool Repeatable(int own) const { return inPlace > own; }

    void Replay(const Step& step, int& counter) const;
    void Remember(const Step& step, int counter);
    void Track(const KesDB::CellPtr& cell, const Step& step);
    std::uint32_t StateAfter(const Step& step);

    std::string_view text;
    JsonReadSession* previous;
    bool strict = false;
    int depth = 0;
    bool tooDeep = false;
    int rowDepth = -1;
    Place place;
    std::unordered_map<Step, Failure, StepHash> failures;
    std::unordered_map<Step, std::uint32_t, StepHash> states;
    std::unordered_map<const KesDB::IDataBase*, Built> built;
    std::vector<std::uint32_t> frames;
    std::uint32_t lastFrame = 0;
    // Present cells reading in place, one inside the other.
    int inPlace = 0;

    friend class Scope;
};

class JsonReadSession::Scope {
public:
    explicit Scope(std::string_view json);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    JsonReadSession& operator*() const { return *session; }
    JsonReadSession* operator->() const { return session; }

private:
    std::optional<JsonReadSession> owned;
    JsonReadSession* session;
};

} // namespace KesUtil::Json
