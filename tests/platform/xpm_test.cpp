// Our picture reader and the bitmaps' own pixels, without the toolkit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/xpm.h"

namespace {

// One picture and the answer expected of the reader; texte leaves out the closing null, which the
// loop below adds.
struct CasXpm {
  const char* quoi;
  std::vector<const char*> texte;
  bool lu;
};

TEST(Xpm, WhatTheReaderTakesAndRefuses) {
  const CasXpm cas[] = {
      {"one character a pixel", {"2 1 2 1", "a c #FF0000", "b c None", "ab"}, true},
      {"two characters a pixel", {"2 1 2 2", "aa c #000000", "ab c #FFFFFF", "abaa"}, true},
      {"short and long colours", {"2 1 2 1", "a c #F00", "b c #FFFF00000000", "ab"}, true},
      {"a grey value when there is no colour", {"1 1 1 1", "a g #808080", "a"}, true},
      {"a named colour", {"1 1 1 1", "a c red", "a"}, false},
      {"a colour of five digits", {"1 1 1 1", "a c #12345", "a"}, false},
      {"a pixel of no colour", {"2 1 1 1", "a c #000000", "ab"}, false},
      {"a short row", {"3 1 1 1", "a c #000000", "aa"}, false},
      {"a missing row", {"1 2 1 1", "a c #000000", "a", nullptr}, false},
      {"a header without its count of characters", {"1 1 1", "a c #000000", "a"}, false},
      {"no size", {"0 1 1 1", "a c #000000", ""}, false},
  };
  for (const CasXpm& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::vector<const char*> texte = c.texte;
    // The reader gets a bare array, so the null is its only sign of the end. The missing row has
    // its own null in place of the second row, and the reader meets that one first.
    texte.push_back(nullptr);
    TXpm image;
    EXPECT_EQ(LitXpm(texte.data(), image), c.lu);
  }
  TXpm image;
  // The header says 2 wide, 2 high, 3 colours, 2 characters a pixel. So "aaab" is cut into aa and
  // ab, "zzaa" into zz and aa.
  const char* const deux[] = {"2 2 3 2", "aa c #0000FF", "ab c None", "zz c #123", "aaab", "zzaa", nullptr};
  ASSERT_TRUE(LitXpm(deux, image));
  EXPECT_EQ(image.largeur, 2);
  EXPECT_EQ(image.hauteur, 2);
  // Row by row, alpha in the top byte: None gives a plain 0, and #123 doubles each digit into
  // 112233.
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF0000FFu, 0u, 0xFF112233u, 0xFF0000FFu}));
}

// The station pictures decode; bitmaps read from one picture share it until one is drawn on.
TEST(Xpm, BitmapsOfOnePictureAreCopiedOnTheirFirstWrite) {
  for (const char* nom : {"ENTREE", "MONTAGE", "OPERAT", "SORTIE"}) {
    SCOPED_TRACE(nom);
    std::unique_ptr<TBitmap> a = LoadBitmap(nom), b = LoadBitmap(nom);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<const TBitmap&>(*a).Pixels(), static_cast<const TBitmap&>(*b).Pixels());
    const COLORREF avant = b->GetPixel(1, 1);
    a->SetPixel(1, 1, RGB(1, 2, 3));
    EXPECT_EQ(a->GetPixel(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(b->GetPixel(1, 1), avant);
    // A load made after the write still shows the old colour, so a's write went to pixels of its
    // own and not to the shared picture.
    EXPECT_EQ(LoadBitmap(nom)->GetPixel(1, 1), avant);
    TBitmap copie(*b);
    copie.SetPixel(0, 0, RGB(4, 5, 6));
    EXPECT_NE(b->GetPixel(0, 0), RGB(4, 5, 6));
  }
  EXPECT_EQ(LoadBitmap("PAS_UNE_IMAGE"), nullptr);
}

}  // namespace
