#pragma once
// Identifiers carried by the event bus. Values are fixed: the reward bridge stores them per request.
enum class EventEnum : int {
    ChestOver = 10002,
    cardEnd = 9999,
    humanEnd = 19999,
    peifangjiesuo = 29999,
};
