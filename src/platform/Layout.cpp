/*
 * Builds a tree of game objects from a JSON layout. Load reads the text and LoadText parses it;
 * Builder::Node then turns each JSON node into a GameObject with its components and recurses into
 * the children. Values are read through Obj, which checks types and reports members left unread.
 * References to children by name are queued as fixups and run once the tree is built. A Failure or
 * JSON error at any depth ends the build, schedules the partial tree for destruction and becomes a
 * logged message that names the source.
 */
#include "platform/Layout.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

#include "platform/Animator.hpp"
#include "platform/Assets.hpp"
#include "platform/Audio.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace lk::Layout {
namespace {
using json = nlohmann::json;

// Thrown for faults in the layout and caught in LoadText, which puts the source name in front. The
// message starts with the JSON path, if there is one.
struct Failure {
    std::string message;
};

// Reads one JSON object, member by member; anything left unread is an unknown member.
class Obj {
public:
    // Keeps a reference to j, so the document has to outlive the reader. An empty path stands for
    // the root.
    Obj(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw Failure{Where("") + "expected an object"};
    }
    // Checks for unknown members when the reader's scope closes. noexcept(false) is needed because
    // destructors do not let exceptions out by default; the early return avoids a second throw
    // during unwinding, which would end the program.
    ~Obj() noexcept(false) {
        if (std::uncaught_exceptions()) return;
        for (auto& [k, v] : j_.items())
            if (!read_.count(k)) throw Failure{Where(k) + "unknown member"};
    }
    // Marks the name as read even when it is absent. At and Nums do not mark, so a member taken
    // through them needs a Has first or it is reported as unknown.
    bool Has(const std::string& k) {
        read_.insert(k);
        return j_.contains(k);
    }
    const json& At(const std::string& k) { return j_.at(k); }
    std::string Path(const std::string& k) const { return path_.empty() ? k : path_ + "." + k; }
    // With path_ "children[2]" and k "pos" this gives "children[2].pos: ". An empty k names the
    // object itself, which at the root leaves no prefix.
    std::string Where(const std::string& k) const {
        std::string p = k.empty() ? path_ : Path(k);
        return p.empty() ? "" : p + ": ";
    }

    std::string Str(const std::string& k, std::string def = {}) {
        if (!Has(k)) return def;
        if (!At(k).is_string()) throw Failure{Where(k) + "expected a string"};
        return At(k).get<std::string>();
    }
    // Only absence is refused; an empty string passes.
    std::string ReqStr(const std::string& k) {
        if (!Has(k)) throw Failure{Where(k) + "required"};
        return Str(k);
    }
    float Num(const std::string& k, float def) {
        if (!Has(k)) return def;
        if (!At(k).is_number()) throw Failure{Where(k) + "expected a number"};
        return At(k).get<float>();
    }
    int Int(const std::string& k, int def) {
        if (!Has(k)) return def;
        // A number written with a point, such as 2.0, is a float to the parser and is refused
        // here.
        if (!At(k).is_number_integer()) throw Failure{Where(k) + "expected an integer"};
        return At(k).get<int>();
    }
    bool Bool(const std::string& k, bool def) {
        if (!Has(k)) return def;
        if (!At(k).is_boolean()) throw Failure{Where(k) + "expected true or false"};
        return At(k).get<bool>();
    }
    /// An array of 2 or `max` numbers.
    std::vector<float> Nums(const std::string& k, size_t min, size_t max) {
        const json& a = At(k);
        if (!a.is_array() || a.size() < min || a.size() > max)
            throw Failure{Where(k) + "expected an array of " + std::to_string(min) +
                          (min == max ? "" : " to " + std::to_string(max)) + " numbers"};
        std::vector<float> out;
        for (size_t i = 0; i < a.size(); ++i) {
            // The index joins the path, so a bad second element of the root's pos reads "pos[1]:
            // expected a number".
            if (!a[i].is_number()) throw Failure{Where(k + "[" + std::to_string(i) + "]") + "expected a number"};
            out.push_back(a[i].get<float>());
        }
        return out;
    }
    Vec2 V2(const std::string& k, Vec2 def) {
        if (!Has(k)) return def;
        auto v = Nums(k, 2, 2);
        return {v[0], v[1]};
    }
    Vec3 V3(const std::string& k, Vec3 def) {
        if (!Has(k)) return def;
        auto v = Nums(k, 2, 3);
        // Two numbers keep z from def: [3, 4] with a default z of 0 gives (3, 4, 0).
        return {v[0], v[1], v.size() > 2 ? v[2] : def.z};
    }
    Color Col(const std::string& k, Color def) {
        if (!Has(k)) return def;
        Color c;
        if (!At(k).is_string() || !Color::FromHex(At(k).get<std::string>().c_str(), c))
            throw Failure{Where(k) + "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
        return c;
    }
    // Returns the value paired with the matching name. A value that is not a string fails like an
    // unknown name, and the message lists the accepted ones.
    template <class E>
    E Enum(const std::string& k, E def, std::initializer_list<std::pair<const char*, E>> names) {
        if (!Has(k)) return def;
        std::string v = At(k).is_string() ? At(k).get<std::string>() : std::string();
        for (auto& [n, e] : names)
            if (v == n) return e;
        std::string all;
        for (auto& [n, e] : names) all += std::string(all.empty() ? "" : ", ") + "\"" + n + "\"";
        throw Failure{Where(k) + "expected one of " + all};
    }

private:
    const json& j_;
    std::string path_;
    std::set<std::string> read_;
};

// Missing art does not stop the build: an atlas or frame that is not found gives null. With both
// names empty nothing is looked up or logged.
const Sprite* LookSprite(const std::string& atlas, const std::string& frame, const std::string& where) {
    if (atlas.empty() && frame.empty()) return nullptr;
    SpriteAtlas* a = Assets::LoadAtlas(atlas);
    if (!a) return nullptr;  // LoadAtlas logged it; the widget draws as a plain box
    const Sprite* s = a->GetSprite(frame);
    if (!s) Log("Layout: " + where + "no frame \"" + frame + "\" in " + atlas);
    return s;
}

struct Builder {
    Scene& scene;
    std::string source;
    // References to children by name, resolved once the node's children exist.
    std::vector<std::function<void()>> fixups;
    GameObject* first = nullptr;  // the root, kept even when building stops half way

    // Creates the object, reads its members, then recurses, so a parent exists before its children
    // and the first object created is the root. o is checked for unknown members only on return,
    // after the whole subtree is built.
    GameObject* Node(const json& j, const std::string& path, Transform* parent) {
        Obj o(j, path);
        std::string name = o.ReqStr("name");
        GameObject* go = scene.CreateObject(name, parent);
        if (!first) first = go;
        go->SetActive(false);  // whole tree first; active as asked at the end
        Transform& t = go->transform();
        t.SetLocalPosition(o.V3("pos", {0, 0, 0}));
        t.SetLocalScale(o.V3("scale", {1, 1, 1}));
        t.SetLocalAngle(o.Num("angle", 0));
        bool active = o.Bool("active", true);
        if (o.Has("tag")) go->SetTag(o.Str("tag"));
        if (o.Has("layer")) {
            std::string layer = o.Str("layer");
            int l = Layers::NameToLayer(layer);
            if (l < 0) throw Failure{o.Where("layer") + "unknown layer \"" + layer + "\""};
            go->SetLayer(l);
        }
        if (o.Has("canvas")) {
            // c ends with this block, so an unknown member inside "canvas" is reported there, with
            // a path such as "canvas.foo". The component blocks below work the same way.
            Obj c(o.At("canvas"), o.Path("canvas"));
            auto* cv = go->AddComponent<Canvas>();
            cv->mode = c.Enum("mode", Canvas::Mode::WorldSpace,
                              {{"screen", Canvas::Mode::ScreenSpace}, {"world", Canvas::Mode::WorldSpace}});
            cv->sortingOrder = c.Int("order", 0);
        }
        if (o.Has("sprite")) {
            Obj c(o.At("sprite"), o.Path("sprite"));
            auto* sr = go->AddComponent<SpriteRenderer>();
            std::string atlas = c.Str("atlas"), frame = c.Str("frame");
            sr->sprite = LookSprite(atlas, frame, source + ": " + c.Where(""));
            // The component's own value is the default, so leaving the member out keeps it.
            sr->size = c.V2("size", sr->size);
            sr->sortingOrder = c.Int("order", 0);
            sr->color = c.Col("color", sr->color);
        }
        if (o.Has("image")) {
            Obj c(o.At("image"), o.Path("image"));
            auto* img = go->AddComponent<Image>();
            std::string atlas = c.Str("atlas"), frame = c.Str("frame");
            img->sprite = LookSprite(atlas, frame, source + ": " + c.Where(""));
            img->size = c.V2("size", img->size);
            img->color = c.Col("color", img->color);
            img->fillMethod = c.Enum("fill", Image::FillMethod::None,
                                     {{"none", Image::FillMethod::None},
                                      {"horizontal", Image::FillMethod::Horizontal},
                                      {"vertical", Image::FillMethod::Vertical},
                                      {"radial", Image::FillMethod::Radial360}});
            img->fillAmount = c.Num("fillAmount", 1);
            img->raycastTarget = c.Bool("raycast", true);
            img->preserveAspect = c.Bool("preserveAspect", false);
        }
        if (o.Has("label")) {
            Obj c(o.At("label"), o.Path("label"));
            auto* l = go->AddComponent<Label>();
            l->text = c.Str("text");
            l->size = c.V2("size", l->size);
            l->fontSize = c.Num("fontSize", l->fontSize);
            l->color = c.Col("color", l->color);
            l->align = c.Enum("align", TextAlign::Center,
                              {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
            l->bold = c.Bool("bold", false);
            l->wrap = c.Bool("wrap", true);
            l->outline = c.Bool("outline", false);
            l->maxVisibleCharacters = c.Int("maxVisible", -1);
            l->raycastTarget = c.Bool("raycast", true);
        }
        if (o.Has("button")) {
            Obj c(o.At("button"), o.Path("button"));
            go->AddComponent<Button>()->interactable = c.Bool("interactable", true);
        }
        if (o.Has("toggle")) {
            Obj c(o.At("toggle"), o.Path("toggle"));
            auto* tg = go->AddComponent<Toggle>();
            bool on = c.Bool("on", false);
            std::string graphic = c.Str("graphicOn");
            // Worked out now, because c is gone by the time the fixup runs; for the same reason
            // the lambda copies what it captures.
            std::string where = c.Where("graphicOn");
            fixups.push_back([tg, go, on, graphic, where] {
                if (!graphic.empty()) {
                    Transform* g = go->transform().FindDeep(graphic);
                    if (!g) throw Failure{where + "no child named \"" + graphic + "\""};
                    tg->graphicOn = Ref<GameObject>(g->gameObject());
                }
                // Set in the fixup so that graphicOn is already in place; it also runs when no
                // graphic is named.
                tg->SetIsOn(on, false);
            });
        }
        if (o.Has("scroll")) {
            Obj c(o.At("scroll"), o.Path("scroll"));
            auto* sc = go->AddComponent<ScrollRect>();
            sc->contentHeight = c.Num("contentHeight", 0);
            std::string content = c.Str("content");
            std::string where = c.Where("content");
            // Without a content name no fixup is queued and sc->content keeps its default.
            if (!content.empty())
                fixups.push_back([sc, go, content, where] {
                    Transform* g = go->transform().FindDeep(content);
                    if (!g) throw Failure{where + "no child named \"" + content + "\""};
                    sc->content = Ref<GameObject>(g->gameObject());
                });
        }
        if (o.Has("body")) {
            Obj c(o.At("body"), o.Path("body"));
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetBodyType(c.Enum("type", BodyType::Dynamic,
                                   {{"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic},
                                    {"static", BodyType::Static}}));
            rb->SetLinearDrag(c.Num("drag", 0));
            rb->SetAngularDrag(c.Num("angularDrag", 0.05f));
            rb->SetMass(c.Num("mass", 1));
            rb->SetSimulated(c.Bool("simulated", true));
            rb->SetFreezeRotation(c.Bool("freezeRotation", true));
        }
        if (o.Has("box")) {
            Obj c(o.At("box"), o.Path("box"));
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize(c.V2("size", {1, 1}));
            box->SetOffset(c.V2("offset", {0, 0}));
            box->SetIsTrigger(c.Bool("trigger", false));
        }
        if (o.Has("audio")) {
            Obj c(o.At("audio"), o.Path("audio"));
            auto* src = go->AddComponent<AudioSource>();
            std::string clip = c.Str("clip");
            if (!clip.empty()) src->clip = Assets::LoadClip(clip);  // logged when missing
            src->volume = c.Num("volume", 1);
            src->loop = c.Bool("loop", false);
            src->music = c.Bool("music", false);
        }
        if (o.Has("animator")) {
            Obj c(o.At("animator"), o.Path("animator"));
            auto* an = go->AddComponent<Animator>();
            an->realTime = c.Bool("realTime", false);
            if (c.Has("states")) {
                const json& states = c.At("states");
                if (!states.is_array()) throw Failure{c.Where("states") + "expected an array"};
                for (size_t i = 0; i < states.size(); ++i) {
                    // One reader per state, so an unknown member is reported with its index, as in
                    // "animator.states[1].foo".
                    Obj s(states[i], c.Path("states[" + std::to_string(i) + "]"));
                    Animator::State st;
                    st.name = s.ReqStr("name");
                    st.length = s.Num("length", 1);
                    st.loop = s.Bool("loop", false);
                    st.endEvent = s.Str("event");
                    // Read even when there are no frames, since an unread atlas would be refused
                    // as unknown.
                    std::string atlas = s.Str("atlas");
                    if (s.Has("frames")) {
                        const json& fr = s.At("frames");
                        if (!fr.is_array()) throw Failure{s.Where("frames") + "expected an array of frame names"};
                        for (size_t k = 0; k < fr.size(); ++k) {
                            if (!fr[k].is_string())
                                throw Failure{s.Where("frames[" + std::to_string(k) + "]") + "expected a string"};
                            // A frame that is not found is skipped, so st.frames can be shorter
                            // than the list in the JSON.
                            if (auto* sp = LookSprite(atlas, fr[k].get<std::string>(), source + ": " + s.Where("")))
                                st.frames.push_back(sp);
                        }
                    }
                    if (s.Has("scale")) {
                        // [1, 1.2] means from 1 to 1.2; without the member the State's own
                        // defaults stay.
                        auto v = s.Nums("scale", 2, 2);
                        st.scaleFrom = v[0];
                        st.scaleTo = v[1];
                    }
                    if (s.Has("alpha")) {
                        auto v = s.Nums("alpha", 2, 2);
                        st.alphaFrom = v[0];
                        st.alphaTo = v[1];
                    }
                    an->states.push_back(std::move(st));
                }
            }
        }
        if (o.Has("children")) {
            const json& ch = o.At("children");
            if (!ch.is_array()) throw Failure{o.Where("children") + "expected an array"};
            // Children are created in array order with this node's transform as parent, and paths
            // grow like "children[0].children[1]".
            for (size_t i = 0; i < ch.size(); ++i) Node(ch[i], o.Path("children[" + std::to_string(i) + "]"), &t);
        }
        // Runs after the children's own calls, so a child switched on earlier takes effect only
        // once its ancestors are active too.
        go->SetActive(active);
        return go;
    }
};
}  // namespace

GameObject* LoadText(Scene& scene, const std::string& text, const std::string& source, Transform* parent,
                     std::string* error) {
    // Logs the reason, hands it to the caller if error was given, and returns null so that failing
    // paths can return its result directly.
    auto fail = [&](const std::string& why) -> GameObject* {
        std::string msg = source + ": " + why;
        Log("Layout: " + msg);
        if (error) *error = msg;
        return nullptr;
    };
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return fail(std::string("invalid JSON (") + e.what() + ")");
    }
    Builder b{scene, source, {}};
    GameObject* root = nullptr;
    try {
        root = b.Node(doc, "", parent);
        // Runs after Node has returned for the root, so the named children exist and the root's
        // SetActive is already done.
        for (auto& f : b.fixups) f();
    } catch (const Failure& f) {
        // root is still null if Node threw, so the tree is reached through first, which is null
        // when the failure came before an object was created.
        if (b.first) scene.Destroy(b.first);  // a half-built tree goes whole, at the frame's end
        return fail(f.message);
    } catch (const json::exception& e) {
        if (b.first) scene.Destroy(b.first);
        return fail(e.what());
    }
    // Cleared on success, so a message from an earlier call does not linger in the caller's
    // string.
    if (error) error->clear();
    return root;
}

GameObject* Load(Scene& scene, const std::string& rel, Transform* parent, std::string* error) {
    auto text = Assets::ReadText(rel);
    if (!text) {
        // Gives both the relative name and the resolved path. When the read succeeds, rel serves
        // as the source name in LoadText's messages.
        std::string msg = rel + ": cannot read " + Assets::Path(rel);
        Log("Layout: " + msg);
        if (error) *error = msg;
        return nullptr;
    }
    return LoadText(scene, *text, rel, parent, error);
}

}  // namespace lk::Layout
