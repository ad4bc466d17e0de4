#pragma once

#include "Runtime/DB/CompositeVariable.h"
#include "Runtime/DB/IntVariable.h"

namespace KesDB::Variable {

// A server timestamp of whole seconds and nanoseconds, kept as two integer cells. It reads only the
// object form {"_seconds":..,"_nanoseconds":..}; its written form, the quoted text "s.n", does not
// read back into it.
class FirebaseTimestampVariable : public CompositeVariable<FirebaseTimestampVariable, IntVariable> {
public:
    using TimestampCallback = TypedCallback;

    static inline const std::string SECONDS = "_seconds";
    static inline const std::string NANO_SECONDS = "_nanoseconds";

    FirebaseTimestampVariable();

    // A timestamp takes no typed subscriptions.
    void Subscribe(const TimestampCallback&, bool) { throw NotImplemented(); }
    void Unsubscribe(const TimestampCallback&) { throw NotImplemented(); }
    using CompositeVariableBase::Subscribe;
    using CompositeVariableBase::Unsubscribe;

    std::shared_ptr<IntVariable> Seconds() const { return Get(SECONDS); }
    std::shared_ptr<IntVariable> NonoSeconds() const { return Get(NANO_SECONDS); }

    // Seconds, ".", nanoseconds, without leading zeros (5 s and 30 ns give "5.30").
    std::string AsString() const override;

    // Only the object form reads: every text goes to the dictionary reader.
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
};

} // namespace KesDB::Variable
