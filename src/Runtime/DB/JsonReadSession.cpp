/*
 * Keeps one read's bookkeeping in a per-thread chain of sessions, each linked to the one it
 * interrupted. A scope joins the innermost session on the same text or pushes a new one. Failures
 * are stored by cell state and position and rethrown on a repeat, while a finished container read
 * yields a numbered state.
 */
#include "Runtime/DB/JsonReadSession.h"

#include "Runtime/DB/SystemException.h"

namespace KesUtil::Json {

namespace {

thread_local JsonReadSession* current = nullptr;

} // namespace

JsonReadSession::Scope::Scope(std::string_view json) {
    session = JsonReadSession::Of(json);
    if (session) return;
    owned.emplace(json, current);
    session = &*owned;
    current = session;
}

JsonReadSession::Scope::~Scope() {
    if (owned) current = owned->previous;
}

JsonReadSession::Level::Level(JsonReadSession& session) : session(session) {
    // Throwing before the increment keeps the depth balanced, because a guard whose constructor
    // throws never runs its destructor.
    if (session.depth >= MaxDepth) {
        session.tooDeep = true;
        throw KesDB::SystemException("nesting deeper than " + std::to_string(MaxDepth) + " levels");
    }
    ++session.depth;
}

JsonReadSession::JsonReadSession(std::string_view json, JsonReadSession* previous) : text(json), previous(previous) {}

JsonReadSession* JsonReadSession::Of(std::string_view json) {
    // Texts are told apart by where they are: a row merged through its own text reads another one.
    if (current && current->text.data() == json.data() && current->text.size() == json.size()) return current;
    return nullptr;
}

std::size_t JsonReadSession::StepHash::operator()(const Step& step) const {
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(step.state) << 32) ^
                                      static_cast<std::uint32_t>(step.position));
}

void JsonReadSession::Replay(const Step& step, int& counter) const {
    if (failures.empty()) return;
    auto failed = failures.find(step);
    if (failed == failures.end()) return;
    counter = failed->second.end;
    std::rethrow_exception(failed->second.error);
}

void JsonReadSession::Remember(const Step& step, int counter) {
    // Must run inside a catch handler, where the current exception exists.
    failures.try_emplace(step, Failure{std::current_exception(), counter});
}

void JsonReadSession::Track(const KesDB::CellPtr& cell, const Step& step) {
    // Only containers read other cells; a variable's read is as short as its value.
    if (!cell || (cell->Type() != KesDB::DataType::Dictionary && cell->Type() != KesDB::DataType::List)) return;
    // Needs a live Frame, since front() on an empty vector is undefined.
    built.insert_or_assign(cell.get(), Built{cell, StateAfter(step), frames.front()});
}

std::uint32_t JsonReadSession::StateAfter(const Step& step) {
    // Numbering starts at 1 because 0 means a new cell: the first step gets 1, a different one 2,
    // and the first again 1.
    auto [at, added] = states.try_emplace(step, static_cast<std::uint32_t>(states.size() + 1));
    return at->second;
}

} // namespace KesUtil::Json
