/*
 * Drives a message queue from a hand-advanced clock and checks which waiting message each Peek
 * takes out, what Remove discards, and how timers and paints collapse. The message that comes out
 * carries its details packed into wParam and lParam, so the packing helpers are checked too. A
 * last test covers text conversion between Shift-JIS and Unicode, apart from the queue.
 */
#include "platform/common/message_queue.h"

#include <gtest/gtest.h>

#include "platform/common/iconv_codec.h"
#include "platform/headless/headless_clock.h"

namespace quill::platform {
namespace {

TEST(MessageQueue, PostedBeforeQuitBeforeInputBeforePaintBeforeTimer) {
  HeadlessClock clock;
  MessageQueue q(clock);
  // The sources are filled in exactly the reverse of the expected order, so neither arrival order
  // nor chance can satisfy the check.
  q.SetTimer(1, 100);
  clock.Advance(100);
  q.Invalidate({0, 0, 10, 10});
  q.Invalidate({20, 20, 30, 30});
  q.PushInput({WM_LBUTTONUP, 0, 0});
  q.PostQuit(3);
  q.Post({WM_CLOSE, 0, 0});
  std::vector<std::uint32_t> order;
  Message m;
  while (q.Peek(m))
    order.push_back(m.message);
  EXPECT_EQ(order,
            (std::vector<std::uint32_t>{WM_CLOSE, WM_QUIT, WM_LBUTTONUP, WM_PAINT, WM_TIMER}));
}

TEST(MessageQueue, RemoveTakesOnlyTheFirstWaitingMessageOfItsKind) {
  HeadlessClock clock;
  MessageQueue q(clock);
  q.PushInput({WM_LBUTTONUP, 1, 0});
  q.PushInput({WM_KEYDOWN, VK_RETURN, 0});
  q.PushInput({WM_LBUTTONUP, 2, 0});
  EXPECT_TRUE(q.Remove(WM_LBUTTONUP));
  EXPECT_FALSE(q.Remove(WM_RBUTTONUP));
  Message m;
  ASSERT_TRUE(q.Peek(m));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  ASSERT_TRUE(q.Peek(m));
  EXPECT_EQ(m.message, WM_LBUTTONUP);
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_FALSE(q.Remove(WM_LBUTTONUP));
}

TEST(MessageQueue, ALateTimerFiresOnceAndPaintsMerge) {
  HeadlessClock clock;
  MessageQueue q(clock);
  q.SetTimer(1, 100);
  // Three periods have passed but one message comes. The next is due 100 ms after that late one,
  // at 450 rather than 400.
  clock.Advance(350);
  Message m;
  ASSERT_TRUE(q.Peek(m));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_FALSE(q.Peek(m));
  clock.Advance(99);
  EXPECT_FALSE(q.Peek(m));
  clock.Advance(1);
  EXPECT_TRUE(q.Peek(m));

  q.Invalidate({0, 0, 10, 10});
  q.Invalidate({20, 5, 30, 30});
  ASSERT_TRUE(q.Peek(m));
  EXPECT_EQ(m.message, WM_PAINT);
  // The merged paint is the bounding rectangle (0, 0, 30, 30): left and top in wParam, right and
  // bottom in lParam.
  EXPECT_EQ(m.wParam, static_cast<WParam>(MakeLParam(0, 0)));
  EXPECT_EQ(m.lParam, MakeLParam(30, 30));
}

TEST(Messages, PackingFollowsTheWindowsLayout) {
  EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
  // As a 16-bit word -5 is 0xFFFB, so reading it back must extend the sign.
  const LParam l = MakeLParam(-5, 700);
  EXPECT_EQ(XFromLParam(l), -5);
  EXPECT_EQ(YFromLParam(l), 700);
  // The wheel's signed delta in the high word of wParam.
  const WParam w = static_cast<WParam>(static_cast<std::uint16_t>(-120)) << 16;
  EXPECT_EQ(static_cast<std::int16_t>(HIWORD(w)), -120);
}

TEST(TextCodec, ConvertsShiftJisBothWays) {
  IconvCodec codec;
  const std::string sjis = "\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
  EXPECT_EQ(codec.SjisToUtf8(sjis), "終了しますか？");
  EXPECT_EQ(codec.Utf8ToSjis("終了しますか？"), sjis);
  EXPECT_EQ(codec.SjisToUtf32("A\x82\xA0"), U"Aあ");
  // A lone lead byte and a character outside the code page.
  EXPECT_EQ(codec.SjisToUtf8("A\x82"), "A\xEF\xBF\xBD");
  // Four UTF-8 bytes give one question mark: replacement is per character.
  EXPECT_EQ(codec.Utf8ToSjis("a😀b"), "a?b");
}

}  // namespace
}  // namespace quill::platform
