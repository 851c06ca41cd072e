// Avatars decode in the background; only the newest request for a picture that still exists
// may change it, however the decodes finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/GameConstant.h"
#include "core/GameTest.h"
#include "core/GameUtils.h"
#include "platform/app/Application.h"
#include "platform/crypto/Base64.h"
#include "platform/render/Image.h"
#include "platform/ui/UIImage.h"

namespace {

// Writes small encrypted avatars to a temporary folder, points the application at it and asks the
// asset manager for them. A first request decodes in the background and its answer arrives through
// the main thread, so the tests look at the picture both before and after Settle. Decoded avatars
// are kept in m_avatars, and a kept one is shown at once. That difference lets a test make a newer
// request finish before an older one.
class AvatarRequestTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The process id keeps test runs going at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("rollhome-avatars-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "avatars");
    // Skin N's avatar is N pixels wide, so a picture tells which answer it got.
    for (int skin : {3, 5}) WriteAvatar(skin, skin);
    std::ofstream(dir_ / "avatars/avatar-7.png") << "not a resource";
    rh::Application::SetDirectories("", dir_.string());
    Open("Home");
    assets = CreateAssetManager();
  }
  void TearDown() override {
    GameTest::TearDown();
    rh::Application::SetDirectories("", "");
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void WriteAvatar(int skin, int width) {
    rh::Image image(width, 2);
    for (auto& byte : image.rgba) byte = 200;
    // Wraps the picture as the game's resources are stored: PNG bytes, then Base64, then
    // encryption. The file is named .png but holds encrypted text.
    const std::string text =
        GameUtils::EncryptString(rh::crypto::Base64Encode(rh::EncodePng(image)), GameConstant::DECODE_STRING, 256);
    std::ofstream(dir_ / ("avatars/avatar-" + std::to_string(skin) + ".png"), std::ios::binary) << text;
  }
  // Lets every background decode finish and its answer arrive on the main thread.
  static void Settle() {
    // The order matters: the decodes must be done before the frames run, or an answer could be
    // posted after the last frame.
    rh::MainThread::WaitForAll();
    Frames(2);
  }
  static rh::UIImage* NewImage(const std::string& name) {
    return rh::GameObject::Create(name)->AddComponent<rh::UIImage>();
  }
  // Zero means no picture yet, which cannot be confused with the 3 and 5 pixel avatars.
  static int Width(const rh::UIImage* image) {
    return image->sprite ? int(image->sprite.data()->rect.width) : 0;
  }

  std::filesystem::path dir_;
  GameAssetManager* assets = nullptr;
};

TEST_F(AvatarRequestTest, ADecodeShowsOnItsPictureAndIsKeptForTheNextRequest) {
  rh::UIImage* image = NewImage("avatar");
  assets->GetAvatar(3, image, false);
  EXPECT_FALSE(image->sprite) << "the decode runs in the background";
  Settle();
  EXPECT_EQ(Width(image), 3);

  rh::UIImage* other = NewImage("other");
  assets->GetAvatar(3, other, false);
  // Checked without Settle, so the sprite must have been set inside GetAvatar; equal sprites show
  // that it was not decoded twice.
  EXPECT_EQ(other->sprite, image->sprite) << "a decoded avatar is shown at once and shared";
}

TEST_F(AvatarRequestTest, AnOlderDecodeFinishingLateLeavesTheNewerAnswer) {
  rh::UIImage* warm = NewImage("warm");
  // Puts skin 5 among the kept avatars, so that the later request for it is answered at once and
  // overtakes skin 3.
  assets->GetAvatar(5, warm, false);
  Settle();

  rh::UIImage* image = NewImage("avatar");
  assets->GetAvatar(3, image, false);  // still decoding ...
  assets->GetAvatar(5, image, false);  // ... when the player picks another skin
  EXPECT_EQ(Width(image), 5);
  Settle();
  EXPECT_EQ(Width(image), 5) << "the skin-3 decode finished after the newer request";
  // The late decode is refused by the picture but not thrown away.
  EXPECT_TRUE(assets->m_avatars.count(3)) << "its picture is still kept for later";
}

TEST_F(AvatarRequestTest, ADecodeForAPictureThatIsGoneChangesNothing) {
  rh::UIImage* image = NewImage("avatar");
  assets->GetAvatar(3, image, false);
  // Destroyed before Settle, so the answer arrives for a picture that no longer exists.
  rh::Destroy(image->gameObject());
  Settle();
  EXPECT_TRUE(assets->m_avatars.count(3));

  rh::UIImage* next = NewImage("next");
  assets->GetAvatar(5, next, false);
  Settle();
  EXPECT_EQ(Width(next), 5);
}

TEST_F(AvatarRequestTest, ADamagedAvatarLeavesThePictureAsItWas) {
  rh::UIImage* image = NewImage("avatar");
  assets->GetAvatar(3, image, false);
  Settle();
  assets->GetAvatar(7, image, false);
  Settle();
  EXPECT_EQ(Width(image), 3);
  // A failed decode is not kept, so no empty entry is served to a later request.
  EXPECT_FALSE(assets->m_avatars.count(7));
}

}  // namespace
