/*
 * Checks drawing from camera conversion to finished pixels, mostly with a software backend that
 * needs no window. Tests that draw start that backend, build a scene of cameras, sprites or
 * particles, capture it and probe single pixels; one feeds a draw list straight to a device
 * instead. Others write small PNG files into a temporary content folder and load them as textures,
 * sprites, atlases or catalogue assets. The fixture points the engine's content root at that
 * folder and undoes this afterwards. The logical screen is 1080 x 1920 and the output 108 x 192,
 * so one output pixel stands for ten logical ones.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/frame_loop.h"

namespace {

// Shared by every test here, including those that never start graphics, so the teardown has to
// work with no backend running as well.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        // The process id keeps test processes running at the same time out of each other's
        // folders. Within one process the name repeats, so TearDown must remove the folder to give
        // the next test an empty one.
        dir_ = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "assets");
        engine::Paths::SetContentRoot(dir_.string());
    }
    void TearDown() override {
        // Graphics stop and the objects go before the folder they load from is deleted.
        engine::Graphics::Shutdown();
        engine::ResetEngine();
        engine::Paths::SetContentRoot("");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// The size is half the visible height in world units: 9.6 shows 19.2 units over 1920 logical
// pixels, or 100 pixels a unit. The camera stands at z = -10, looking at sprites at z = 0.
engine::Camera& MakeCamera(float size = 9.6f, engine::Color bg = engine::Color::black()) {
    auto& go = engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(size);
    cam.SetBackgroundColor(bg);
    return cam;
}

// At the default scale of 100 pixels a unit, the default size makes a sprite of 1 x 1 world unit.
engine::SpritePtr SolidSprite(engine::Color c, int w = 100, int h = 100) {
    return engine::Sprite::Create(engine::Texture::Create(w, h, c), "solid");
}

// Reads a pixel of a decoded PNG; y counts from the top as in the file.
engine::Color PixelAt(SDL_Surface* s, int x, int y) {
    // Converting first gives the shifts below one known layout, whatever format the surface came
    // in.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to 32-bit pixels. The value is copied out before the converted surface is freed;
    // the caller's surface is left alone.
    uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(conv->pixels) + y * conv->pitch)[x];
    SDL_FreeSurface(conv);
    return engine::Color::FromBytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

// The tolerance of 0.02 is about 5 of 255 levels, which absorbs rounding to bytes. Alpha is not
// compared.
void ExpectColor(engine::Color got, engine::Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    auto& cam = MakeCamera(9.6f);
    // 1920 logical pixels over 19.2 units: 100 pixels a unit, the camera's x,y at the centre.
    engine::Vec3 s = cam.WorldToScreenPoint({1, 2, 0});
    EXPECT_FLOAT_EQ(s.x, 640);
    EXPECT_FLOAT_EQ(s.y, 1160);
    // The z of a screen point is the distance from the camera: from -10 to 0 is 10. The conversion
    // back below takes the same 10 to land on z = 0.
    EXPECT_FLOAT_EQ(s.z, 10);
    engine::Vec3 w = cam.ScreenToWorldPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(w.x, -5.4f);
    EXPECT_FLOAT_EQ(w.y, -9.6f);
    EXPECT_FLOAT_EQ(w.z, 0);
    // Moving and zooming the camera is seen by the very next conversion.
    cam.transform().SetPosition({3, 0, -10});
    cam.SetOrthographicSize(4.8f);
    // Half the size doubles the scale to 200 pixels a unit. The point shares the camera's x, so it
    // stays at 540, and one unit up gives 960 + 200 = 1160.
    s = cam.WorldToScreenPoint({3, 1, 0});
    EXPECT_FLOAT_EQ(s.x, 540);
    EXPECT_FLOAT_EQ(s.y, 1160);
    EXPECT_EQ(engine::Camera::main(), &cam);
}

TEST_F(RenderTest, HeadlessScreenshotHasTheSceneColours) {
    ASSERT_TRUE(engine::Graphics::InitSoftware(108, 192));
    MakeCamera(9.6f, engine::Color::blue());
    auto& back = engine::GameObject::Create("Back");
    auto& br = back.AddComponent<engine::SpriteRenderer>();
    br.SetSprite(SolidSprite(engine::Color::red()));  // 1 x 1 unit
    // 4 units are 40 output pixels, so the red square covers x 34..74 and y 76..116 around the
    // centre.
    back.transform().SetLocalScale({4, 4, 1});
    auto& front = engine::GameObject::Create("Front");
    auto& fr = front.AddComponent<engine::SpriteRenderer>();
    fr.SetSprite(SolidSprite(engine::Color::green()));
    // The green square lies wholly within the red one, so only the higher order makes it visible.
    fr.SetSortingOrder(1);
    front.transform().SetPosition({1, 1, 0});

    std::string path = (dir_ / "shot.png").string();
    // The screenshot is requested first, and its file is expected once the following step has
    // drawn a frame.
    EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(path));
    engine::Step(1.0f / 60);
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 108);
    EXPECT_EQ(img->h, 192);
    // 10 output pixels a unit; the world origin is at (54, 96) from the top-left.
    ExpectColor(PixelAt(img, 5, 5), engine::Color::blue(), "background");
    // World y points up while image rows count down, so below the centre means adding to y.
    ExpectColor(PixelAt(img, 54 - 15, 96 + 15), engine::Color::red(), "back sprite");
    ExpectColor(PixelAt(img, 54 + 10, 96 - 10), engine::Color::green(), "front sprite over the back one");
    SDL_FreeSurface(img);
}

TEST_F(RenderTest, SortingLayerBeatsOrderAndFlashWhitens) {
    ASSERT_TRUE(engine::Graphics::InitSoftware(108, 192));
    // Listed from back to front. The list is shared by the whole engine, so the test sets it again
    // at the end.
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    MakeCamera();
    auto& a = engine::GameObject::Create("A").AddComponent<engine::SpriteRenderer>();
    a.SetSprite(SolidSprite(engine::Color::red()));
    a.SetSortingLayerName("Front");
    auto& b = engine::GameObject::Create("B").AddComponent<engine::SpriteRenderer>();
    b.SetSprite(SolidSprite(engine::Color::green()));
    // Order 100 within the Default layer still loses to order 0 in Front, because the order only
    // decides between sprites of the same layer.
    b.SetSortingOrder(100);
    auto shot = engine::ScreenCapture::CaptureToTexture();
    ASSERT_TRUE(shot);
    ExpectColor(shot->GetPixel(54, 96), engine::Color::red(), "front layer on top");
    // A full flash replaces the sprite's colour with white; a mere tint by multiplication would
    // leave red as it is.
    a.SetFlashAmount(1);
    shot = engine::ScreenCapture::CaptureToTexture();
    ExpectColor(shot->GetPixel(54, 96), engine::Color::white(), "flash");
    engine::SortingLayers::Set({"Default"});
}

TEST_F(RenderTest, NoneBackendDrawsNothingAndRefusesScreenshots) {
    EXPECT_EQ(engine::Graphics::backend(), engine::RenderBackend::None);
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot((dir_ / "x.png").string()));
    // A frame is run before looking, so a refused request that was queued all the same would show
    // up here.
    engine::Step(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
}

TEST_F(RenderTest, PlaceholderIsDeterministicAndNamed) {
    auto a = engine::PlaceholderSprite::Create("icon_coin");
    auto b = engine::PlaceholderSprite::Create("icon_coin");
    auto c = engine::PlaceholderSprite::Create("icon_gem");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a->texture()->width(), engine::PlaceholderSprite::kSize);
    int same = 0, differ = 0;
    // Every eighth pixel of a 128 x 128 area gives 16 x 16 = 256 samples. All must match for the
    // same name, while a single difference is enough for another name.
    for (int y = 0; y < 128; y += 8)
        for (int x = 0; x < 128; x += 8) {
            same += a->texture()->GetPixel(x, y) == b->texture()->GetPixel(x, y);
            differ += a->texture()->GetPixel(x, y) != c->texture()->GetPixel(x, y);
        }
    EXPECT_EQ(same, 256);
    EXPECT_GT(differ, 0);
    // The label drops the folders and keeps the first 12 characters of the name.
    EXPECT_EQ(engine::PlaceholderSprite::Label("ui/icons/icon_sound_on_big"), "icon_sound_o");
    // Nothing is blank: the centre is covered.
    EXPECT_GT(a->texture()->GetPixel(64, 64).a, 0.9f);
}

TEST_F(RenderTest, SpritesComeFromFilesByPathOrNameElsePlaceholders) {
    std::filesystem::create_directories(dir_ / "assets/ui");
    auto tex = engine::Texture::Create(8, 4, engine::Color::red());
    ASSERT_EQ(IMG_SavePNG(tex->surface(), (dir_ / "assets/ui/bar.png").string().c_str()), 0);
    {
        std::ofstream f(dir_ / "assets/ui/bar.sprite.json");
        f << R"({"border": [2, 1, 2, 1], "pixelsPerUnit": 4})";
    }
    // Drops what was cached, so the lookups below see the files just written.
    engine::Sprites::Clear();
    auto byPath = engine::Sprites::Load("ui/bar");
    auto byName = engine::Sprites::Load("bar");
    ASSERT_TRUE(byPath && byName);
    EXPECT_FALSE(byPath->isPlaceholder());
    EXPECT_EQ(byPath->rect().width, 8);
    // 8 pixels at 4 pixels a unit make 2 units, which shows that the JSON file was read.
    EXPECT_FLOAT_EQ(byPath->bounds().width, 2);
    EXPECT_FLOAT_EQ(byPath->border().left, 2);
    EXPECT_EQ(byName->texture()->GetPixel(0, 0), engine::Color::red());
    EXPECT_EQ(engine::Sprites::Load("ui/bar"), byPath);  // cached
    auto missing = engine::Sprites::Load("nowhere/thing");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isPlaceholder());
    // Load has just handed out a placeholder for this name, yet Find reports only real sprites.
    EXPECT_EQ(engine::Sprites::Find("nowhere/thing"), nullptr);
    auto atlas = engine::SpriteAtlas::Load("ui");
    EXPECT_TRUE(atlas->Contains("bar"));
    EXPECT_FALSE(atlas->GetSprite("bar")->isPlaceholder());
    EXPECT_TRUE(atlas->GetSprite("unknown")->isPlaceholder());
}

TEST_F(RenderTest, APngKnowsItsSizeAtOnceAndDecodesItsPixelsWhenFirstRead) {
    // Each value is alpha, red, green, blue from the high byte down, row by row. The mix of
    // opaque, half-clear and fully clear pixels makes sure that alpha survives the file as well.
    std::vector<uint32_t> px = {0xffff0000u, 0x8000ff00u, 0xff0000ffu, 0x00000000u, 0xffffffffu, 0xff123456u};
    auto painted = engine::Texture::FromPixels(3, 2, px, "painted");
    std::string whole = (dir_ / "whole.png").string(), cut = (dir_ / "cut.png").string(),
                other = (dir_ / "other.png").string();
    ASSERT_EQ(IMG_SavePNG(painted->surface(), whole.c_str()), 0);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 40u);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting
    // at 40 keeps the size readable but ends inside the next chunk. The temporary stream closes at
    // the end of the statement, so the file is complete when it is loaded.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);  // the header, then nothing whole
    std::ofstream(other, std::ios::binary) << "not a picture at all, just some text";

    auto tex = engine::Texture::LoadPng(whole);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    // i % 3 is the column and i / 3 the row of the 3 x 2 picture.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tex->GetPixel(i % 3, i / 3), painted->GetPixel(i % 3, i / 3)) << i;
    ASSERT_TRUE(tex->surface());
    EXPECT_EQ(tex->silhouetteSurface()->w, 3);

    // A file cut short keeps the size its header gives and reads as clear pixels; no surface, no crash.
    auto broken = engine::Texture::LoadPng(cut);
    // Loading succeeds because only the header is needed at this point; the damage shows when
    // pixels are first asked for.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->width(), 3);
    EXPECT_EQ(broken->GetPixel(0, 0), engine::Color::clear());
    EXPECT_EQ(broken->surface(), nullptr);
    EXPECT_EQ(broken->silhouetteSurface(), nullptr);
    // What is no picture at all, or no file, is refused at once.
    EXPECT_FALSE(engine::Texture::LoadPng(other));
    EXPECT_FALSE(engine::Texture::LoadPng((dir_ / "missing.png").string()));
}

}  // namespace

#include "engine/assets/asset_catalog.h"

namespace {

TEST_F(RenderTest, SpritesLoadThroughTheAssetCatalogueAndNeverFail) {
    engine::Sprites::RegisterAssetLoaders();
    engine::Sprites::RegisterAssetLoaders();  // a second call adds nothing
    auto tex = engine::Texture::Create(4, 4, engine::Color::blue());
    ASSERT_EQ(IMG_SavePNG(tex->surface(), (dir_ / "assets/gem.png").string().c_str()), 0);
    engine::Sprites::Clear();
    auto file = engine::AssetCatalog::LoadAssetSync<engine::Sprite>("gem");
    ASSERT_NE(file.Result(), nullptr);
    EXPECT_FALSE(file.Result()->isPlaceholder());
    // The fallback loader answers names that have no file, so callers get a placeholder instead of
    // null.
    auto missing = engine::AssetCatalog::LoadAssetSync<engine::Sprite>("no_such_icon");
    ASSERT_NE(missing.Result(), nullptr);
    EXPECT_TRUE(missing.Result()->isPlaceholder());
    EXPECT_TRUE(engine::AssetCatalog::CheckAssetExists("gem"));
    EXPECT_FALSE(engine::AssetCatalog::CheckAssetExists("no_such_icon"));  // only the fallback answers it
    // The catalogue is shared between tests, so the loaders registered above are taken out again.
    engine::Sprites::UnregisterAssetLoaders();
    EXPECT_FALSE(engine::AssetCatalog::CheckAssetExists("no_such_icon"));
}

TEST_F(RenderTest, UnusedSpritesUnloadOnceTheObjectsHoldingThemAreGone) {
    engine::Sprites::RegisterAssetLoaders();
    auto& holder = engine::GameObject::Create("Holder");
    holder.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprites::Load("icon_held_by_object"));
    // Weak pointers watch the sprites without keeping them alive. The shared pointer Load returns
    // is gone at the end of each statement, leaving only the cache and, for this sprite, the
    // renderer as owners.
    std::weak_ptr<engine::Sprite> objectSprite = engine::Sprites::Load("icon_held_by_object");
    std::weak_ptr<engine::Sprite> unheld = engine::Sprites::Load("icon_unheld");
    engine::SpritePtr held = engine::Sprites::Load("icon_held");
    engine::SpritePtr made = SolidSprite(engine::Color::red());
    engine::Sprites::Register("made_in_code", made);
    std::weak_ptr<engine::Sprite> madeWeak = made;
    // From here on the test itself no longer owns the sprite; only its registration keeps it
    // alive.
    made.reset();

    engine::Object::Destroy(&holder);  // goes at the end of this frame, before the unload looks
    auto unload = engine::AssetCatalog::UnloadUnusedAssets();
    // The unload does not run inside the call; it needs frames to pass, which also lets the holder
    // be destroyed first.
    EXPECT_FALSE(unload.IsCompleted());
    engine::StepFrames(2);
    ASSERT_TRUE(unload.IsCompleted());
    // The two are the destroyed object's sprite and the one nobody held. The local pointer keeps
    // icon_held, and the registered sprite is exempt.
    EXPECT_EQ(unload.GetResult(), 2u);
    EXPECT_TRUE(objectSprite.expired());
    EXPECT_TRUE(unheld.expired());
    // The same pointer comes back, so the sprite was kept in the cache and not loaded a second
    // time.
    EXPECT_EQ(engine::Sprites::Load("icon_held"), held);
    EXPECT_FALSE(madeWeak.expired()) << "a registered sprite cannot be loaded again, so it stays";
    EXPECT_EQ(engine::Sprites::Load("made_in_code"), madeWeak.lock());
    engine::Sprites::UnregisterAssetLoaders();
}

}  // namespace

#include "engine/render/particle_system.h"

namespace {

TEST_F(RenderTest, ParticlesDrawAsColouredSquares) {
    ASSERT_TRUE(engine::Graphics::InitSoftware(108, 192));
    MakeCamera(9.6f, engine::Color::black());
    auto& go = engine::GameObject::Create("Sparks");
    auto& fx = go.AddComponent<engine::ParticleSystem>();
    fx.main.startSpeed = {0};
    fx.main.startSize = {2};  // 2 units: 20 output pixels here
    fx.main.startLifetime = {5};
    fx.main.startColor = engine::Color::red();
    // With no steady emission, the single Emit below gives exactly one particle, and zero speed
    // keeps it at the emitter in the centre.
    fx.emission.rateOverTime = 0;
    fx.Emit(1);
    ASSERT_EQ(fx.particleCount(), 1);
    auto shot = engine::ScreenCapture::CaptureToTexture();
    ASSERT_TRUE(shot);
    ExpectColor(shot->GetPixel(54, 96), engine::Color::red(), "particle at the emitter");
    // The square reaches 10 output pixels from the centre, to y = 106, so 120 lies clearly
    // outside.
    ExpectColor(shot->GetPixel(54, 120), engine::Color::black(), "nothing beyond its size");
}

// Turned squares go through the renderer's triangles (axis-aligned ones are blitted): one only partly on the
// screen or in a clip still draws what shows, one wholly outside its clip draws nothing.
TEST_F(RenderTest, TurnedQuadsAtTheScreensEdgeOrInAClipDrawWhatShows) {
    auto dev = engine::RenderDevice::CreateSoftware(108, 192);  // 0.1 output pixels per logical pixel
    ASSERT_TRUE(dev);
    engine::DrawList list;
    // Adds a square turned by 45 degrees, with centre c and its tips r away. Corners run bottom,
    // right, top, left in logical coordinates with y up, and each takes the texture corner of the
    // same index. A clip of -1 means none.
    auto diamond = [&list](engine::Vec2 c, float r, engine::Color color, int clip) {
        engine::DrawCommand cmd;
        const engine::Vec2 corners[4] = {{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}};
        for (int i = 0; i < 4; ++i) {
            cmd.pos[i] = corners[i];
            cmd.uv[i] = engine::RenderContext::kFullUv[i];
        }
        cmd.color = color;
        cmd.clip = clip;
        list.Add(cmd);
    };
    diamond({0, 0}, 300, engine::Color::red(), -1);               // a quarter on the screen
    // The left tip is at 1370 - 320 = 1050 and the screen ends at 1080, so only 3 output pixels
    // show.
    diamond({1370, 960}, 320, engine::Color::green(), -1);        // its tip pokes in at the right
    // The clip covers x 400..700 and y 800..1100 in logical pixels; the returned index is what
    // commands refer to.
    int clip = list.AddClip({400, 800, 300, 300});
    diamond({400, 950}, 200, engine::Color::blue(), clip);        // its right half in the clip
    diamond({1000, 1800}, 50, engine::Color::white(), clip);      // wholly outside the clip
    // The frame is cleared, then drawn, then read back; the surface read belongs to the test,
    // which frees it below.
    dev->BeginFrame(engine::Color::black());
    dev->Execute(list);
    SDL_Surface* shot = dev->ReadPixels();
    ASSERT_TRUE(shot);
    struct Probe {
        int x, y;  // output pixels from the top
        engine::Color want;
        const char* what;
    };
    // Output (35, 97) is about logical (355, 945), which is inside the blue diamond but left of
    // the clip at 400, so it must stay black. Likewise (100, 12) is about (1005, 1795), inside the
    // white diamond; only the clip can hide it.
    const Probe probes[] = {
        {3, 189, engine::Color::red(), "the corner's quarter"},
        {107, 96, engine::Color::green(), "the tip at the right edge"},
        {45, 97, engine::Color::blue(), "inside the clip"},
        {35, 97, engine::Color::black(), "outside the clip"},
        {100, 12, engine::Color::black(), "the square outside its clip"},
    };
    for (const Probe& p : probes) ExpectColor(PixelAt(shot, p.x, p.y), p.want, p.what);
    SDL_FreeSurface(shot);
}

}  // namespace

TEST_F(RenderTest, PaintedPixelsKeepTheirRowsAndTooFewAreRefused) {
    // Three pixels wide so the row length differs from the surface's aligned pitch.
    std::vector<uint32_t> px(3 * 2, 0xFF0000FFu);  // opaque blue
    // Row 1 times width 3 plus column 2 is index 5, the last pixel. If rows were copied without
    // regard to the pitch, it would land in the wrong place.
    px[1 * 3 + 2] = 0x80FF0000u;                    // half-transparent red at (2, 1)
    auto tex = engine::Texture::FromPixels(3, 2, px, "painted");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->GetPixel(0, 0), engine::Color::blue());
    engine::Color c = tex->GetPixel(2, 1);
    EXPECT_NEAR(c.r, 1, 1e-3f);
    // The alpha byte 0x80 is 128 of 255, and red stays at full strength, so colours are not
    // multiplied by alpha.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-3f);
    // 3 x 3 needs nine pixels and only six are given.
    EXPECT_FALSE(engine::Texture::FromPixels(3, 3, px, "short"));
    // A zero width is refused on its own account, since six pixels are more than enough for an
    // empty picture.
    EXPECT_FALSE(engine::Texture::FromPixels(0, 2, px, "empty"));
}
