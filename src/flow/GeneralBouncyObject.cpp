#include "flow/GeneralBouncyObject.hpp"

void GeneralBouncyObject::OnEnable() {}
void GeneralBouncyObject::OnCollisionEnter2D(const lk::Collision2D&) {}
void GeneralBouncyObject::FixedUpdate() {}
