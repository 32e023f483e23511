#pragma once
// Use counts of producer cards. Not saved: after a restart every producer starts afresh.
#include <cstdint>
#include <map>

#include "platform/Behaviour.hpp"
#include "table/TableTypes.hpp"

class BasicEntity;

class OutputManager : public lk::Behaviour {
public:
    OutputManager() = default;
    OutputManager(const OutputManager&) = default;
    ~OutputManager() override;
    LK_CLONEABLE(OutputManager)

    static OutputManager* Instance();

    /// Uses left, by the producer card's InstanceId (never reused, unlike an address).
    std::map<uint64_t, int> basicOutPutList;

    void Awake() override;
    void OnDestroy() override;

    /// Counts one use; true when the producer is used up.
    bool OutputInfoRed(const OutputEntity* row, const BasicEntity* card);
    void DeleteOutPut(const BasicEntity* card);
};
