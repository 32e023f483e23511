#include "table/OutputManager.hpp"

OutputManager::~OutputManager() = default;
OutputManager* OutputManager::Instance() { return nullptr; }
void OutputManager::Awake() {}
void OutputManager::OnDestroy() {}
bool OutputManager::OutputInfoRed(const OutputEntity*, const BasicEntity*) { return false; }
void OutputManager::DeleteOutPut(const BasicEntity*) {}
