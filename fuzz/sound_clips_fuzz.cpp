// One-shot clips and music stream entries from outside data: the first byte chooses a
// one-shot clip (scrambled Ogg or WAVE) or a stream entry, which is prepared and refilled for a
// few seconds of output; the rest is the entry's bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  quill::platform::HeadlessSound service;
  quill::platform::HeadlessClock clock;
  quill::Sound sound(service, clock);
  sound.CreateDevice();
  std::vector<std::uint8_t> entry(data + 1, data + size);
  if (data[0] % 2 == 0) {
    sound.SetClip(std::move(entry));
    if (sound.LoadClip(quill::soundChannelEffect) == 1) {
      sound.PlaySe();
      service.Render(4096);
    }
    return 0;
  }
  sound.CreateChannels(1);
  const int started = sound.PrepareChannel(
      0, std::move(entry), [](quill::StreamChannel& c) { c.MakeCurrent(1.0); }, true);
  if (started == 1) {
    for (int i = 0; i < 40; ++i) {
      sound.TickFades();
      sound.SettleStreams();
      service.RenderMs(100);
    }
  }
  sound.ShutDown();
  return 0;
}
