#pragma once

#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IVariable.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KesUtil::TimeRefill {

// Refills a counter by one point per RefillTime seconds up to MaxCount, counting in the network
// time's TimestampUnix seconds. The counter and the time of the last refill are variables its user
// supplies (normally cells of a data-store table, so they survive restarts); the component
// publishes how far the next point has filled and the time left as countdown text. Idle until
// Setup, and while RefillTime is 0 or less.
class TimeRefillManager : public engine::Component {
public:
    int MaxCount = 5;
    int RefillTime = 0;
    // The filling point's fraction in thousandths, with the sign of the elapsed time; 0 while full.
    std::shared_ptr<KesDB::Variable::FloatVariable> FillRate = std::make_shared<KesDB::Variable::FloatVariable>();

    // Takes the counter and the time variables, and from then on restarts the interval whenever
    // the counter changes while nothing is filling (spending from a full counter).
    void Setup(std::shared_ptr<KesDB::Variable::IVariable> targetCount, int max, int refillTimeSec,
               std::shared_ptr<KesDB::Variable::IVariable> lastTimestamp, std::function<void()> onRefillCallback);

    // Replacing either leaves the change subscription of Setup on the first counter.
    const std::shared_ptr<KesDB::Variable::IVariable>& LastTimestamp() const { return lastTimestamp; }
    void SetLastTimestamp(std::shared_ptr<KesDB::Variable::IVariable> value) { lastTimestamp = std::move(value); }
    const std::shared_ptr<KesDB::Variable::IVariable>& CurrentCount() const { return currentCount; }
    void SetCurrentCount(std::shared_ptr<KesDB::Variable::IVariable> value) { currentCount = std::move(value); }

    bool IsMax() const;
    // (1 - FillRate) x RefillTime, truncated.
    std::int32_t LeftRefillSecond() const;
    // "mm:ss" below an hour, "h:mm:ss" from an hour on, empty when full.
    std::string LeftRefillTime() const;

    void Update() override;
    void OnDestroy() override;

private:
    void resetTimestamp();

    std::shared_ptr<KesDB::Variable::IVariable> lastTimestamp;
    std::shared_ptr<KesDB::Variable::IVariable> currentCount;
    std::function<void()> onRefillCallback;
    // The counter that Setup subscribed to, and the subscription.
    std::shared_ptr<KesDB::Variable::IVariable> subscribedCount;
    KesDB::Variable::IVariableReadOnly::ChangedCallback onCountChanged;
};

} // namespace KesUtil::TimeRefill
