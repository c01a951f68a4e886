// The asset loader: files under assets/ by path without extension ("UI/MainBoard",
// "Atlas/Begin", "Fonts/NotoSansCJK-Regular"); the loader finds the extension. Loaded assets
// are cached by path and shared; UnloadUnused drops the ones nobody holds any more. A missing
// or malformed asset is logged once with its path and yields null.
//
//   Assets& assets = engine.GetAssets();
//   std::shared_ptr<const std::string> text = assets.LoadText("Text/zh");
//   std::shared_ptr<const json::JToken> misc = assets.LoadJson("Config/MiscConfig");
//   std::shared_ptr<const Atlas> atlas = assets.LoadAtlas("Atlas/Begin");
//   std::shared_ptr<const Sprite> one = atlas->GetSprite("1");
//   std::shared_ptr<const Sprite> same = assets.LoadSprite("Atlas/Begin#1");
//   std::shared_ptr<const Sprite> whole = assets.LoadSprite("Pictures/Cat");   // a PNG file
//
// An atlas is a PNG with a JSON beside it:
//   {"texture": "Begin.png", "sprites": [{"name": "1", "x": 0, "y": 0, "w": 256, "h": 256,
//                                         "border": [l, t, r, b]}]}      // border: optional
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"
#include "platform/render/DrawList.h"

namespace platform {

class Renderer;
class AudioClip;
class AudioSystem;

// A texture owned by the renderer for as long as something holds this.
class TextureAsset {
  public:
    TextureAsset(Renderer* renderer, TextureId id, int width, int height, std::string path);
    ~TextureAsset();
    TextureAsset(const TextureAsset&) = delete;
    TextureAsset& operator=(const TextureAsset&) = delete;

    TextureId Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Path() const { return path_; }

  private:
    Renderer* renderer_;
    TextureId id_;
    int width_, height_;
    std::string path_;
};

// A rectangle of a texture, in texture pixels, with optional 9-slice borders.
struct Sprite {
    std::string name;
    std::shared_ptr<const TextureAsset> texture;
    Rect rect;                       // x, y, w, h in the texture, pixels
    float border[4] = {0, 0, 0, 0};  // left, top, right, bottom, pixels
    TextureId Texture() const { return texture ? texture->Id() : 0; }
    Vec2 Size() const { return {rect.w, rect.h}; }
    bool HasBorder() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }
};

class Atlas {
  public:
    Atlas(std::string path, std::shared_ptr<const TextureAsset> texture,
          std::vector<std::shared_ptr<const Sprite>> sprites);
    // A page too large to keep whole: each sprite asked for gets a texture of its own, blank
    // until CutPending fills every one asked since the last call in one pass over the file.
    // `layout` holds the sprites' rectangles on the page and their borders.
    Atlas(std::string path, std::string pageFile, Renderer* renderer, std::vector<Sprite> layout);
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return sprites_; }
    const std::string& Path() const { return path_; }
    // Null for a page cut per sprite.
    const std::shared_ptr<const TextureAsset>& Texture() const { return texture_; }
    bool IsCutPerSprite() const { return renderer_ != nullptr; }
    // Fills the textures of the sprites asked for since the last call (still held by someone);
    // the number filled.
    int CutPending() const;

  private:
    struct PendingCut {
        std::weak_ptr<const Sprite> sprite;
        Rect onPage;
    };
    std::shared_ptr<const Sprite> CutSprite(const Sprite& onPage) const;

    std::string path_;
    std::shared_ptr<const TextureAsset> texture_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
    // A page cut per sprite: its file and layout, and the sprites given out while held.
    std::string pageFile_;
    Renderer* renderer_ = nullptr;
    std::vector<Sprite> layout_;
    mutable std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> given_;
    mutable std::vector<PendingCut> pending_;
};

// A font file found under assets/ (the text system opens it by this path).
struct FontAsset {
    std::string path;  // asset path, e.g. "Fonts/NotoSansCJK-Regular"
    std::string file;  // the file on disk
};

class Assets {
  public:
    // `renderer` makes textures; `audio` gives the sound system that decodes clips, asked
    // only when a clip is loaded (either may be null: those kinds then load as none).
    Assets(std::string root, Renderer* renderer, std::function<AudioSystem*()> audio = {});
    ~Assets();

    const std::string& Root() const { return root_; }

    std::shared_ptr<const std::string> LoadText(std::string_view path);
    std::shared_ptr<const json::JToken> LoadJson(std::string_view path);
    std::shared_ptr<const TextureAsset> LoadTexture(std::string_view path);
    std::shared_ptr<const Atlas> LoadAtlas(std::string_view path);
    // "Atlas/Name#sprite" for a sprite of an atlas, else a whole picture file.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    std::shared_ptr<const FontAsset> LoadFont(std::string_view path);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    // A streamed track for long looped music; not cached, so it is freed (and its file closed)
    // as soon as its player lets go of it.
    std::shared_ptr<AudioClip> LoadMusicTrack(std::string_view path);

    // The file for an asset path with one of the extensions ("" tries the path as it is), or
    // the empty text. Paths that leave assets/ ("..", absolute) find nothing.
    std::string FindFile(std::string_view path, const std::vector<std::string>& extensions) const;
    // Asset paths (without extension) of every file with that extension below a folder.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

    // Drops cached assets nobody else holds; returns how many went.
    int UnloadUnused();
    // Fills the sprites asked of pages cut per sprite since the last call; the engine calls it
    // before each frame is drawn, so a sprite is never seen blank.
    void CutPendingSprites();
    int CachedCount() const { return static_cast<int>(cache_.size()); }

    // Logs "asset <problem>: <path>" once per path and problem.
    void Report(std::string_view problem, std::string_view path, std::string_view detail = {});
    // The line logged for the last failed load of that asset path (it names the file, and the
    // line and column of a JSON error), or the empty text when none failed.
    std::string ProblemWith(std::string_view path) const;

  private:
    template <class T>
    std::shared_ptr<T> Cached(const std::string& key) const;
    // "not found" (with the folder looked in) or "path rejected".
    void ReportMissing(std::string_view path);
    // The sound file for `path`, decoded whole or streamed; reported when it cannot be opened.
    std::shared_ptr<AudioClip> OpenSound(std::string_view path, bool streamed);

    std::string root_;
    Renderer* renderer_;
    std::function<AudioSystem*()> audio_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> cache_;
    std::vector<std::weak_ptr<const Atlas>> cutAtlases_;
    std::set<std::string, std::less<>> reported_;
    std::map<std::string, std::string, std::less<>> problems_;  // by asset path
};

// Whether an asset path stays inside assets/ (no "..", not absolute, no backslash, no NUL).
bool IsSafeAssetPath(std::string_view path);

}  // namespace platform
