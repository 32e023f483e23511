// The card's combat: enemies hunt humans, fighters strike on their own timers.
#include "table/BasicEntity.hpp"

void BasicEntity::Update() {}
void BasicEntity::OnCollisionEnter2D(const lk::Collision2D&) {}
void BasicEntity::AttackOther() {}
void BasicEntity::RedHp(int) {}
