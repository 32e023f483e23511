#pragma once
// Builds object trees from assets/layout/*.json. The loader knows only engine components; the game
// adds its behaviours afterwards and binds their fields to the named objects.
//
// A node:
// { "name": "GameView.stopBtn",            // required; widgets are named View.field
//   "pos": [x, y, z], "scale": [x, y, z], "angle": 0, "active": true, "tag": "normal", "layer": "parent",
//   "canvas": { "mode": "screen" | "world", "order": 0 },
//   "sprite": { "atlas": "atlas/card", "frame": "card1", "size": [1.1, 1.3], "order": 0, "color": "#RRGGBB[AA]" },
//   "image":  { "atlas": "atlas/icon", "frame": "name", "size": [w, h], "color": "#..", "fill": "none" |
//               "horizontal" | "vertical" | "radial", "fillAmount": 1, "raycast": true, "preserveAspect": false },
//   "label":  { "text": "...", "size": [w, h], "fontSize": 24, "color": "#..", "align": "left" | "center" |
//               "right", "bold": false, "wrap": true, "outline": false, "maxVisible": -1 },
//   "button": {}, "toggle": { "on": true, "graphicOn": "childName" },
//   "scroll": { "content": "childName", "contentHeight": 0 },
//   "box": { "size": [w, h], "offset": [x, y], "trigger": false },
//   "body": { "type": "dynamic" | "kinematic" | "static", "drag": 0, "angularDrag": 0.05, "mass": 1,
//             "simulated": true, "freezeRotation": true },
//   "audio": { "clip": "sound/BGM", "volume": 1, "loop": false, "music": false },
//   "animator": { "realTime": false, "states": [ { "name": "play", "length": 1, "loop": false,
//                 "atlas": "atlas/fx", "frames": ["a", "b"], "scale": [1, 1.2], "alpha": [1, 0],
//                 "event": "HumanEndEvent" } ] },       // named handler the game binds to onStateEnd
//   "children": [ ...nodes... ] }
// Positions are world units under world objects and screen pixels (origin bottom-left) under a screen
// canvas. Unknown members are errors, so a typo never goes unnoticed.
#include <string>

#include "platform/Object.hpp"

namespace lk::Layout {

/// Builds the tree of <assets>/<rel> under parent. nullptr on failure, with the reason in error
/// ("layout/hud.json: children[2].label.fontSize: expected a number").
GameObject* Load(Scene& scene, const std::string& rel, Transform* parent, std::string* error = nullptr);
/// The same from JSON text (tests); source names the text in errors.
GameObject* LoadText(Scene& scene, const std::string& json, const std::string& source, Transform* parent,
                     std::string* error = nullptr);

}  // namespace lk::Layout
