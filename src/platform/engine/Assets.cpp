/*
 * Turns asset paths into shared objects. A cached load looks up a key made of kind and path, finds
 * the file, decodes it, and either stores the result or reports the problem and returns null.
 * Atlases have a second route: a very large page is never loaded whole, its sprites receive blank
 * textures when asked for, and CutPendingSprites must run before drawing to fill them. Sprites and
 * atlases hold their textures through shared pointers, which is what lets UnloadUnused decide by
 * reference counts. Nothing here locks the maps and pending lists, so calls must not overlap
 * between threads.
 */
#include "platform/engine/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "json/JsonException.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Log.h"
#include "platform/render/PngCut.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. An empty file succeeds with empty text: copying
// no characters sets the fail flag on `buffer`, not on `in`, and the result depends on `in` alone.
bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

// The file and the line and column a parse failed at, in the form editors jump to.
std::string ParseFailure(const std::string& file, const std::exception& error) {
    if (const auto* parse = dynamic_cast<const json::JsonParseException*>(&error)) {
        return file + ":" + std::to_string(parse->Line()) + ":" + std::to_string(parse->Column()) +
               ": " + parse->what();
    }
    return file + ": " + error.what();
}

// Pages above this (a 1024 x 1024 page) are cut per sprite; the tier pictures' 4096 x 4096
// pages would take 64 MB each to show one 256-pixel picture.
constexpr int64_t kLargestWholePageBytes = int64_t{4} << 20;

// "Atlas/Begin" gives "Atlas"; a path without a slash gives the empty string.
std::string ParentFolder(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

// Judges the text alone and never touches the disk. A colon as the second character is refused
// because it marks a Windows drive, as in "C:x". The path is then compared step by step, so
// "a/../b" is refused while "a..b", where the dots are part of a name, passes.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') == 1) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view step = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (step == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// ---- textures, sprites, atlases ----

TextureAsset::TextureAsset(Renderer* renderer, TextureId id, int width, int height,
                           std::string path)
    : renderer_(renderer), id_(id), width_(width), height_(height), path_(std::move(path)) {}

// The renderer is held by plain pointer and called here, so it must outlive every TextureAsset,
// including those kept alive by sprites outside the loader. Id 0 means there is no texture to
// destroy.
TextureAsset::~TextureAsset() {
    if (renderer_ != nullptr && id_ != 0) renderer_->DestroyTexture(id_);
}

Atlas::Atlas(std::string path, std::shared_ptr<const TextureAsset> texture,
             std::vector<std::shared_ptr<const Sprite>> sprites)
    : path_(std::move(path)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}

Atlas::Atlas(std::string path, std::string pageFile, Renderer* renderer, std::vector<Sprite> layout)
    : path_(std::move(path)),
      pageFile_(std::move(pageFile)),
      renderer_(renderer),
      layout_(std::move(layout)) {}

// On a page cut per sprite, a sprite someone still holds is returned again, so one name does not
// take two textures at once; after the last holder lets go, the next request cuts it anew. Both
// kinds of atlas are searched in order, so the first of two sprites with the same name wins.
std::shared_ptr<const Sprite> Atlas::GetSprite(std::string_view name) const {
    if (IsCutPerSprite()) {
        const auto given = given_.find(name);
        if (given != given_.end()) {
            if (auto held = given->second.lock()) return held;
        }
        for (const Sprite& onPage : layout_) {
            if (onPage.name == name) return CutSprite(onPage);
        }
        return nullptr;
    }
    for (const auto& sprite : sprites_) {
        if (sprite->name == name) return sprite;
    }
    return nullptr;
}

// Creates the texture now and leaves its pixels for CutPending. The sprite's rectangle moves to
// the origin because its texture holds nothing else: {512, 256, 256, 256} on the page becomes {0,
// 0, 256, 256}, while the old rectangle goes into the pending list as the place to cut from. Both
// records are weak, so the atlas does not keep the sprite or its texture alive.
std::shared_ptr<const Sprite> Atlas::CutSprite(const Sprite& onPage) const {
    const int w = static_cast<int>(onPage.rect.w), h = static_cast<int>(onPage.rect.h);
    const Image8 blank{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    const TextureId id = renderer_->CreateTexture(blank);
    if (id == 0) return nullptr;
    auto sprite = std::make_shared<Sprite>(onPage);
    sprite->texture =
        std::make_shared<const TextureAsset>(renderer_, id, w, h, path_ + "#" + onPage.name);
    sprite->rect = {0, 0, onPage.rect.w, onPage.rect.h};
    std::shared_ptr<const Sprite> shared = sprite;
    given_[onPage.name] = shared;
    pending_.push_back({shared, onPage.rect});
    return shared;
}

// Locking each pending sprite does two jobs: sprites already dropped are left out of the cut, and
// the others keep their textures until the pixels are uploaded. `sprites` and `pieces` grow
// together, so the same index means the same sprite in both, and later in `images`.
int Atlas::CutPending() const {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    std::vector<raster::PngPiece> pieces;
    for (const PendingCut& cut : pending_) {
        if (auto sprite = cut.sprite.lock()) {
            sprites.push_back(std::move(sprite));
            pieces.push_back({static_cast<int>(cut.onPage.x), static_cast<int>(cut.onPage.y),
                              static_cast<int>(cut.onPage.w), static_cast<int>(cut.onPage.h)});
        }
    }
    // Cleared before the file is read, so a failed cut is not tried again every frame. Those
    // sprites stay blank while held; asking again after they are released makes a new attempt.
    pending_.clear();
    std::erase_if(given_, [](const auto& entry) { return entry.second.expired(); });
    // With nothing left to fill, the page file is not opened.
    if (pieces.empty()) return 0;
    std::vector<Image8> images;
    std::string error;
    if (!raster::CutPngPieces(pageFile_, pieces, images, error)) {
        // The sprites stay blank (transparent): a picture missing, nothing else lost.
        Log("asset malformed: " + path_ + " (" + pageFile_ + ": " + error + ")");
        return 0;
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        renderer_->UpdateTexture(sprites[i]->Texture(), images[i]);
    }
    return static_cast<int>(sprites.size());
}

// ---- the loader ----

Assets::Assets(std::string root, Renderer* renderer, std::function<AudioSystem*()> audio)
    : root_(std::move(root)), renderer_(renderer), audio_(std::move(audio)) {}

Assets::~Assets() = default;

// The cache stores untyped pointers, so T must be the type stored under that key. The prefix, such
// as "text:" or "atlas:", ensures this, and it lets one path be cached as several kinds. A new
// kind of asset needs a prefix of its own.
template <class T>
std::shared_ptr<T> Assets::Cached(const std::string& key) const {
    auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
}

// The detail is part of the key, so two bad sprites in one atlas each get a line, while an exact
// repeat returns before touching the log or `problems_`. That map keeps one line per path, a newer
// problem replacing the older.
void Assets::Report(std::string_view problem, std::string_view path, std::string_view detail) {
    std::string key = std::string(problem) + "|" + std::string(path) + "|" + std::string(detail);
    if (!reported_.insert(key).second) return;
    std::string line = "asset " + std::string(problem) + ": " + std::string(path);
    if (!detail.empty()) line += " (" + std::string(detail) + ")";
    Log(line);
    problems_[std::string(path)] = std::move(line);
}

void Assets::ReportMissing(std::string_view path) {
    if (IsSafeAssetPath(path)) {
        Report("not found", path, "looked in " + root_);
    } else {
        Report("path rejected", path);
    }
}

std::string Assets::ProblemWith(std::string_view path) const {
    const auto found = problems_.find(path);
    return found == problems_.end() ? std::string() : found->second;
}

// The order of the extensions is their priority: with both "A.txt" and "A.json" present, LoadText
// takes the first and LoadJson the second. The extension is appended, not substituted, so "v1.2"
// with ".png" looks for "v1.2.png". The error code keeps a failed file check from throwing; that
// candidate just counts as absent.
std::string Assets::FindFile(std::string_view path,
                             const std::vector<std::string>& extensions) const {
    if (!IsSafeAssetPath(path) || root_.empty()) return {};
    for (const std::string& extension : extensions) {
        const fs::path file = fs::path(root_) / (std::string(path) + extension);
        std::error_code error;
        if (fs::is_regular_file(file, error)) return file.string();
    }
    return {};
}

// The extension includes its dot, as in ".json". An empty folder name is refused by the path check
// and lists nothing. Results are sorted because directory walks have no fixed order, and they use
// forward slashes so that they can be passed back to the load methods.
std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> paths;
    if (!IsSafeAssetPath(folder)) return paths;
    const fs::path base = fs::path(root_) / std::string(folder);
    std::error_code error;
    if (!fs::is_directory(base, error)) return paths;
    for (auto it = fs::recursive_directory_iterator(base, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != extension) continue;
        fs::path relative = fs::relative(it->path(), root_, error);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Failures are not cached, so a file that appears later is found by the next call. The key is the
// path as given: "A" and "A.txt" may read the same file but are cached as two entries.
std::shared_ptr<const std::string> Assets::LoadText(std::string_view path) {
    const std::string key = "text:" + std::string(path);
    if (auto hit = Cached<const std::string>(key)) return hit;
    const std::string file = FindFile(path, {".txt", ".json", ".csv", ".xml", ".bytes", ""});
    std::string content;
    if (file.empty() || !ReadFile(file, content)) {
        ReportMissing(path);
        return nullptr;
    }
    auto text = std::make_shared<const std::string>(std::move(content));
    cache_[key] = std::const_pointer_cast<std::string>(text);
    return text;
}

std::shared_ptr<const json::JToken> Assets::LoadJson(std::string_view path) {
    const std::string key = "json:" + std::string(path);
    if (auto hit = Cached<const json::JToken>(key)) return hit;
    const std::string file = FindFile(path, {".json", ".txt", ""});
    std::string content;
    if (file.empty() || !ReadFile(file, content)) {
        ReportMissing(path);
        return nullptr;
    }
    // Parse errors arrive as exceptions and end here, so callers see null. An absent token is
    // refused as well, which keeps it out of the cache.
    json::JToken token;
    try {
        token = json::JToken::Parse(content);
    } catch (const std::exception& error) {
        Report("malformed", path, ParseFailure(file, error));
        return nullptr;
    }
    if (token.IsAbsent()) {
        Report("malformed", path, file + ": empty");
        return nullptr;
    }
    auto shared = std::make_shared<json::JToken>(std::move(token));
    cache_[key] = shared;
    return shared;
}

std::shared_ptr<const TextureAsset> Assets::LoadTexture(std::string_view path) {
    const std::string key = "texture:" + std::string(path);
    if (auto hit = Cached<const TextureAsset>(key)) return hit;
    // The file is looked for before the renderer is checked, so a missing picture is reported as
    // missing even when running without a renderer.
    const std::string file = FindFile(path, {".png", ""});
    if (file.empty()) {
        ReportMissing(path);
        return nullptr;
    }
    if (renderer_ == nullptr) {
        Report("not loaded without a renderer", path);
        return nullptr;
    }
    int width = 0, height = 0;
    const TextureId id = renderer_->LoadTexture(file, &width, &height);
    if (id == 0) {
        Report("malformed", path, file + ": not a readable PNG");
        return nullptr;
    }
    auto texture =
        std::make_shared<const TextureAsset>(renderer_, id, width, height, std::string(path));
    cache_[key] = std::const_pointer_cast<TextureAsset>(texture);
    return texture;
}

std::shared_ptr<const Atlas> Assets::LoadAtlas(std::string_view path) {
    const std::string key = "atlas:" + std::string(path);
    if (auto hit = Cached<const Atlas>(key)) return hit;
    const std::string file = FindFile(path, {".json"});
    std::string content;
    if (file.empty() || !ReadFile(file, content)) {
        ReportMissing(path);
        return nullptr;
    }
    json::JToken doc;
    try {
        doc = json::JToken::Parse(content);
    } catch (const std::exception& error) {
        Report("malformed", path, ParseFailure(file, error));
        return nullptr;
    }
    if (!doc.IsObject() || !doc["texture"].IsString() || !doc["sprites"].IsArray()) {
        Report("malformed", path, "needs \"texture\" and a \"sprites\" array");
        return nullptr;
    }
    // The texture name is relative to the atlas's own folder, and its ".png" is dropped to make an
    // ordinary asset path: "Begin.png" in "Atlas/Begin" becomes "Atlas/Begin". The result goes
    // through FindFile, so the path rules hold for names read from JSON too.
    std::string textureName = doc["texture"].AsString();
    if (textureName.size() > 4 && textureName.ends_with(".png")) {
        textureName.resize(textureName.size() - 4);
    }
    const std::string folder = ParentFolder(path);
    const std::string texturePath = folder.empty() ? textureName : folder + "/" + textureName;
    // A page too large to hold whole is cut per sprite as sprites are asked for.
    const std::string pageFile = FindFile(texturePath, {".png", ""});
    raster::PngHeader page;
    std::string headerError;
    // The header alone decides, before any pixels are decoded. A 1024 x 1024 page takes 4194304
    // bytes, exactly the limit, and is loaded whole; 2048 x 1024 takes twice that and is cut. The
    // sum is done in 64 bits so large dimensions cannot overflow. Interlaced pages and unreadable
    // headers fall through to LoadTexture, which reports a file it cannot load.
    const bool cutPerSprite = renderer_ != nullptr && !pageFile.empty() &&
                              raster::ReadPngHeader(pageFile, page, headerError) &&
                              !page.interlaced &&
                              int64_t{page.width} * page.height * 4 > kLargestWholePageBytes;
    std::shared_ptr<const TextureAsset> texture;
    if (!cutPerSprite) texture = LoadTexture(texturePath);
    if (!cutPerSprite && !texture) {
        Report("malformed", path, "its texture " + texturePath + " did not load");
        return nullptr;
    }
    const int textureWidth = texture ? texture->Width() : page.width;
    const int textureHeight = texture ? texture->Height() : page.height;
    std::vector<std::shared_ptr<const Sprite>> sprites;
    int index = 0;
    for (const json::JToken& entry : doc["sprites"].AsArray()) {
        // Counts from zero and includes skipped entries, so the number in a message is the
        // position in the JSON array. A bad entry costs that sprite, not the atlas.
        const std::string where = "sprite " + std::to_string(index++);
        const bool shaped = entry.IsObject() && entry["name"].IsString() && entry["x"].IsNumber() &&
                            entry["y"].IsNumber() && entry["w"].IsNumber() && entry["h"].IsNumber();
        if (!shaped) {
            Report("malformed", path, where + " needs name, x, y, w and h");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry["name"].AsString();
        sprite->texture = texture;
        sprite->rect = {entry["x"].AsFloat(), entry["y"].AsFloat(), entry["w"].AsFloat(),
                        entry["h"].AsFloat()};
        const Rect& r = sprite->rect;
        // Touching the edge is allowed: on a 1024-pixel page x 768 with w 256 ends at 1024 and
        // passes, while x 769 is refused. For a cut page this also keeps bad rectangles away from
        // CutSprite.
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > textureWidth ||
            r.y + r.h > textureHeight) {
            Report("malformed", path, "sprite " + sprite->name + " lies outside its texture");
            continue;
        }
        const json::JToken border = entry["border"];
        // A missing or null border means none. Any other wrong shape is reported, but the sprite
        // is kept without borders. Negative widths are raised to 0.
        if (border.IsArray() && border.Count() == 4) {
            for (int i = 0; i < 4; ++i) {
                sprite->border[i] = std::max(0.0f, border[i].OptFloat(0));
            }
        } else if (!border.IsNone() && !border.IsNull()) {
            Report("malformed", path, "sprite " + sprite->name + ": border needs four numbers");
        }
        sprites.push_back(std::move(sprite));
    }
    std::shared_ptr<const Atlas> atlas;
    // For a cut page the sprites built above have a null texture and serve just as a layout, so
    // they are copied by value. The list of cut atlases holds weak pointers: it must not add to
    // the reference count that UnloadUnused reads.
    if (cutPerSprite) {
        std::vector<Sprite> layout;
        layout.reserve(sprites.size());
        for (const auto& sprite : sprites) layout.push_back(*sprite);
        atlas = std::make_shared<const Atlas>(std::string(path), pageFile, renderer_,
                                              std::move(layout));
        cutAtlases_.push_back(atlas);
    } else {
        atlas = std::make_shared<const Atlas>(std::string(path), texture, std::move(sprites));
    }
    cache_[key] = std::const_pointer_cast<Atlas>(atlas);
    return atlas;
}

// The first '#' splits the path, so "Atlas/Begin#1" asks atlas "Atlas/Begin" for "1", and a sprite
// name may itself contain '#'. These sprites get no cache entry of their own; the atlas keeps
// track of them. A null atlas needs no report here because LoadAtlas has already made one.
std::shared_ptr<const Sprite> Assets::LoadSprite(std::string_view path) {
    const size_t hash = path.find('#');
    if (hash != std::string_view::npos) {
        const std::string_view atlasPath = path.substr(0, hash);
        const std::string_view name = path.substr(hash + 1);
        std::shared_ptr<const Atlas> atlas = LoadAtlas(atlasPath);
        if (!atlas) return nullptr;
        std::shared_ptr<const Sprite> sprite = atlas->GetSprite(name);
        if (!sprite) Report("not found", path, "no such sprite in the atlas");
        return sprite;
    }
    // A whole picture is cached twice, as texture and as sprite, so repeated calls share one
    // Sprite. Its name is the last step of the path: "Pictures/Cat" gives "Cat".
    const std::string key = "sprite:" + std::string(path);
    if (auto hit = Cached<const Sprite>(key)) return hit;
    std::shared_ptr<const TextureAsset> texture = LoadTexture(path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    const size_t slash = path.rfind('/');
    sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->Width()),
                    static_cast<float>(texture->Height())};
    cache_[key] = sprite;
    return sprite;
}

std::shared_ptr<const FontAsset> Assets::LoadFont(std::string_view path) {
    const std::string key = "font:" + std::string(path);
    if (auto hit = Cached<const FontAsset>(key)) return hit;
    // Only locates the file; the font data is not read or checked here.
    const std::string file = FindFile(path, {".otf", ".ttf", ".ttc"});
    if (file.empty()) {
        ReportMissing(path);
        return nullptr;
    }
    auto font = std::make_shared<const FontAsset>(FontAsset{std::string(path), file});
    cache_[key] = std::const_pointer_cast<FontAsset>(font);
    return font;
}

std::shared_ptr<AudioClip> Assets::OpenSound(std::string_view path, bool streamed) {
    const std::string file = FindFile(path, {".ogg", ".wav", ".mp3", ".flac"});
    if (file.empty()) {
        ReportMissing(path);
        return nullptr;
    }
    // The sound system is asked for at each load instead of being stored, so it may come into
    // being after this object. The empty function must be tested first, since calling it would
    // throw.
    AudioSystem* audio = audio_ ? audio_() : nullptr;
    if (audio == nullptr) {
        Report("not loaded without sound", path);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = streamed ? audio->LoadMusic(file) : audio->LoadClip(file);
    if (!clip) Report("malformed", path, "not a sound the mixer can decode");
    return clip;
}

std::shared_ptr<AudioClip> Assets::LoadAudioClip(std::string_view path) {
    const std::string key = "audio:" + std::string(path);
    if (auto hit = Cached<AudioClip>(key)) return hit;
    std::shared_ptr<AudioClip> clip = OpenSound(path, /*streamed=*/false);
    // Only a decoded clip is stored, so a load that failed for lack of sound can succeed later.
    if (clip) cache_[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> Assets::LoadMusicTrack(std::string_view path) {
    return OpenSound(path, /*streamed=*/true);
}

// One pass fills the atlases still alive and drops the entries of those that are gone. `held`
// keeps an atlas alive while its page is being cut.
void Assets::CutPendingSprites() {
    std::erase_if(cutAtlases_, [](const std::weak_ptr<const Atlas>& atlas) {
        const auto held = atlas.lock();
        if (held) held->CutPending();
        return !held;
    });
}

int Assets::UnloadUnused() {
    // Repeat: an atlas going can leave its texture unused.
    int unloaded = 0;
    // A count of 1 means the cache is the last owner. Erasing an atlas or a whole-picture sprite
    // releases its hold on a texture, which may then fall to 1 as well, so the loop stops only
    // after a full pass that removes nothing.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.use_count() == 1) {
                it = cache_.erase(it);
                ++unloaded;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return unloaded;
}

}  // namespace platform
