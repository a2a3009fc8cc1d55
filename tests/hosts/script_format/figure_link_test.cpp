#include "hosts/script_format/figure_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Segment = Drawing::Segment;

// The README's Koch-like element on the contour the program starts with.
Drawing::Figure kochLike(int iterations) {
  Drawing::Figure f;
  f.element = {{70, 250, 150, 250}, {150, 250, 190, 190}, {190, 190, 230, 250}, {230, 250, 310, 250}};
  f.contour = {{80, 440, 580, 50}};
  f.iterations = iterations;
  return f;
}

void expectSameFigure(const Drawing::Figure& a, const Drawing::Figure& b) {
  EXPECT_EQ(a.element, b.element);
  EXPECT_EQ(a.contour, b.contour);
  EXPECT_EQ(a.iterations, b.iterations);
}

}  // namespace

TEST(FigureLink, AKochFigureIsShortAndComesBackTheSame) {
  const std::string link = figureLink(kochLike(5));
  EXPECT_EQ(link, "z1.5.DMHMHMJJJJLMLMPM.");
  EXPECT_LE(link.size(), 60u + 12u * 4u);
  std::string why;
  const auto back = figureFromLink(link, why);
  ASSERT_TRUE(back) << why;
  expectSameFigure(*back, kochLike(5));
}

TEST(FigureLink, TheLargestFiguresStayWithinTwelveCharactersAVector) {
  Drawing::Figure f;
  // No vector of no length: the editors keep none.
  for (int i = 0; i < 50; ++i) f.element.push_back({10.0f + 20 * (i % 23), 450, 450, 10.0f + 20 * ((i + 1) % 23)});
  for (int i = 0; i < 50; ++i) f.contour.push_back({5.0f + 10 * i, 5, 635, 475.0f - 10 * (i % 48)});
  f.iterations = -32768;
  const std::string link = figureLink(f);
  EXPECT_LE(link.size(), 60u + 12u * 100u);
  std::string why;
  const auto back = figureFromLink(link, why);
  ASSERT_TRUE(back) << why;
  expectSameFigure(*back, f);
  // 50 element and 20 contour vectors: at most 900 characters.
  f.contour.resize(20);
  EXPECT_LE(figureLink(f).size(), 900u);
}

TEST(FigureLink, AVectorOffItsGridHasNoLink) {
  Drawing::Figure f = kochLike(3);
  f.element[1].x2 = 191;
  EXPECT_EQ(figureLink(f), "");
  f = kochLike(3);
  f.contour = {{5, 5, 640, 5}};  // past the contour grid's last node
  EXPECT_EQ(figureLink(f), "");
}

TEST(FigureLink, DamagedUnknownAndTooLongLinksAreRefusedWithWhy) {
  struct Case {
    std::string text;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"", "holds no figure"},
      {"hello", "holds no figure"},
      {"z2.5.DMHM.", "version this page does not know"},
      {"z1.5.DMHM", "damaged"},            // no contour part
      {"z1..DMHM.", "damaged"},            // no count
      {"z1.5x.DMHM.", "damaged"},
      {"z1.40000.DMHM.", "damaged"},       // a count the rules screen refuses
      {"z1.5..", "damaged"},               // no element
      {"z1.5.DMH.", "damaged"},            // three characters of a vector
      {"z1.5.DM*M.", "damaged"},
      {"z1.5.XMHM.", "damaged"},           // node 23, past the element grid
      {"z1.5.DMHM.AAAw", "damaged"},       // y node 48, past the contour grid
      {"z1.5.DMHM.AAA", "damaged"},
      {"z1.5." + std::string(4 * 51, 'B') + ".", "damaged"},  // 51 element vectors
      {"z1.5.DMDM.", "a vector that ends where it starts"},      // an element vector of no length
      {"z1.5.DMHM.AAAA", "a vector that ends where it starts"},  // a contour vector of no length
      {"z1.5." + std::string(1300, 'B') + ".", "too long"},
      // The page hands over at most the first 4096 characters of a longer link:
      // the limit said is the figure's, not what was handed over.
      {"z1.5." + std::string(4091, 'B'), "too long for a figure (a figure's link has at most 1260 characters after '#')"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(figureFromLink(c.text, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
}
