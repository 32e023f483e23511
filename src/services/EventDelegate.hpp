#pragma once
// A bus handler: no argument, no result; in practice a method of a screen bound to it.
#include <functional>

using EventDelegate = std::function<void()>;
