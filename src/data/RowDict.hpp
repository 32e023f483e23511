#pragma once
// Key -> row, listed in the order the rows were added (the table's order: recipe searches rely on it).
// Holds pointers to rows owned by a table; rows never move once their table is loaded.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.hpp"

template <class Row>
class RowDict {
public:
    using Entry = std::pair<int, const Row*>;

    /// First row wins on a repeated key (the checker reports the repeat).
    void Add(int key, const Row* row) {
        if (index_.count(key)) return;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, row);
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    /// nullptr when no row has the key.
    const Row* Find(int key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    bool ContainsKey(int key) const { return index_.count(key) != 0; }
    /// The row of a key the tables promise. A missing one is a data error: logged, and an empty row
    /// stands in so the game goes on instead of crashing.
    const Row& operator[](int key) const {
        if (const Row* r = Find(key)) return *r;
        lk::Log("missing table row " + std::to_string(key));
        static const Row empty{};
        return empty;
    }
    const Row& at(int key) const { return (*this)[key]; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int, size_t> index_;
};
