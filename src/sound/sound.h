// The engine's sound object: the device, the four one-shot buffers (effect, voice, second effect,
// background voice), the streamed music channels, the music file's state, the volumes and
// switches, and the small state a save image carries. Everything here runs on the user-interface
// thread; only the channels are shared with their workers, under each channel's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/c_data.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "sound/memory_ogg_source.h"
#include "sound/music_file_player.h"
#include "sound/stream_channel.h"

namespace quill {

class LZW;

enum SoundChannelType : int {
  soundChannelEffect = 0,
  soundChannelVoice = 1,
  soundChannelEffect2 = 2,
  soundChannelBgVoice = 3,
};

class Sound : public CData {
 public:
  // Volumes are hundredths of a decibel, from silence to full.
  static constexpr int kSilentVolume = -10000;
  static constexpr int kFullVolume = 0;
  static constexpr int kDefaultVolume = -2000;
  // The background voice while a voice plays.
  static constexpr int kLoweredBgVoiceVolume = -9000;
  static constexpr int kFadePeriodMs = 100;
  static constexpr int kFadeBurstWaitMs = 10;

  Sound(platform::SoundService& service, platform::Clock& clock);
  ~Sound() override;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Opens the device (none: the game runs on silently) and makes one channel per stream entry.
  void CreateDevice();
  void CreateChannels(int count);
  // Stops and joins every channel, stops the music file and releases every buffer; safe to run
  // twice.
  void ShutDown();
  void ReleaseDirectSound();

  // One-shot clips (sound/sound_clips.cpp). LoadClip decodes `clip` into the buffer of a kind: 1,
  // or 0 (the previous buffer of the kind kept) for a clip that is neither scrambled Ogg nor WAVE.
  int LoadClip(int kind);
  int DecodeOggClip(platform::PcmFormat& format);
  // The fmt body's place and size, or 0 when the clip has no WAVE and fmt tags within it.
  int ReadWaveFormat(std::size_t& fmtSize);
  // The data chunk after the fmt body, held to the clip: false when there is none.
  bool FindWaveData(std::size_t fmtSize, std::size_t& offset, std::size_t& size);
  int ConvertWaveToPcm(platform::PcmFormat& format);
  void FillStaticBuffer(std::unique_ptr<platform::SoundBuffer>& slot,
                        const platform::PcmFormat& format);

  // One-shot play and stop (sound/sound_voices.cpp).
  void PlayVoice();
  void StopVoice();
  void PlaySe();
  void PlaySe2();
  void RestartBgVoice();
  void ReleaseSe();
  void ReleaseSe2();
  void ReleaseBgVoice();
  int IsVoicePlaying();
  void UpdateBgVoice();
  // The per-frame step: music-file loop, stream hand-over, voice end. 1 when a voice was asked
  // for that has no buffer (the tick ends the voice wait).
  int Update();
  // Milliseconds until Update has something to look at (a music file's end or feed; a stream
  // hand-over, a voice's end or a background voice's repeat, which are watched at a short
  // interval), at least 1; -1 when it has nothing to watch.
  int MsToNextUpdate();
  bool HasVoiceBuffer() const { return voiceBuffer != nullptr; }

  // Volumes, fades and ducking (sound/sound_fades.cpp).
  void SetBgmVolume(int v);
  void SetStreamVolumes(int v);
  void SetBgVoiceVolume(int v);
  void UpdateDuckedVolume();
  void FadeStreams(int target);
  void TickFades();
  // Runs work on a second thread and, for each 10 ms wait it has not ended, the fade step once
  // more; gives the number of extra steps.
  int TickFadesWhileRunning(std::function<int()> work);
  // The fade set-ups on a channel (its lock held): a fade-out over ms of the cross-fade kind
  // (0 < ms < 1000 or any cross-fade), of the fade-out command's kind, and a fade-in.
  void SetCrossFadeOut(StreamChannel& c, int ms) const;
  void SetFadeOutCommand(StreamChannel& c, int ms) const;
  void SetCrossFadeIn(StreamChannel& c, int ms) const;
  // A volume from outside (a file, a dialog) held to the range a buffer accepts.
  static int ClampVolume(std::int64_t volume);

  // Streamed music (sound/sound_streams.cpp).
  bool ValidChannel(int n) const { return n >= 0 && n < static_cast<int>(channels.size()); }
  StreamChannel* Channel(int n) {
    return ValidChannel(n) ? channels[static_cast<std::size_t>(n)].get() : nullptr;
  }
  // Stops channel n and waits for its worker, then prepares it from entry: setup runs under the
  // lock before the start; play: the buffer then plays looped at the channel's volume. 1 when it
  // started; 0 leaves the channel inactive.
  int PrepareChannel(int n, std::vector<std::uint8_t>&& entry,
                     const std::function<void(StreamChannel&)>& setup, bool play);
  // Stops channel n (the worker closes it); -1 or an unknown number does nothing.
  void StopChannel(int n);
  // Stops channel n and waits until its worker has closed it.
  void StopAndJoinChannel(int n);
  // The channel that just became current plays looped at bgmVolume (a queued one at hand-over).
  void StartQueuedChannel(int n);
  // Ends a pending hand-over at once.
  void SwitchStream();
  // The hand-over step of Update.
  void UpdateHandOver();
  // Drops a pending hand-over, stopping a prepared queued channel.
  void CancelHandOver();
  // Tests: waits until every woken worker has done its refill.
  void SettleStreams();

  // The voices the script asks for, read from the archive (sound/sound_voice_requests.cpp).
  // Every starter reads the entry into the clip, loads it into the voice buffer and plays it.
  // Reads voice n and plays it: 1 when it plays; a voice that cannot be read is awaited without
  // a buffer (the tick ends the wait).
  int StartVoice(LZW& lzw, int n);
  // The voice command: voices switched off or skip mode mark the voice skipped; a character
  // switched off plays nothing; instant text leaves the voice for the page being shown.
  void RequestVoice(LZW& lzw, int n, int character, bool skipping, bool instantText);
  // The voice that does not lower the music; the script waits while it plays.
  void RequestVoiceNoDucking(LZW& lzw, int n, bool skipping);
  // The backlog's voice replay: false when it neither plays nor is awaited.
  bool ReplayVoice(LZW& lzw, int n, bool skipping);
  // The voice that plays stops and voice entry 0 plays as the settings' test voice: false when
  // it cannot be read or loaded, and the music the stopped voice lowered comes back.
  bool PlayTestVoice(LZW& lzw);
  // A voice was left for the page being shown.
  bool VoiceDeferred() const { return voiceDeferred != 0; }
  void DropDeferredVoice() { voiceDeferred = 0; }
  // Plays the voice left for the page, once. True when it is awaited without a buffer: the
  // page waits until the tick ends that wait.
  bool PlayDeferredVoice(LZW& lzw);
  // A voice was asked for and is awaited.
  bool VoiceAwaited() const { return voicePlaying == 1; }
  // The voice stops and the music returns to its level at once.
  void StopVoiceAndRestoreMusic();
  // A voice that does not lower the music still plays: the script waits.
  bool NoDuckingVoiceHolds();
  // A page advance stops the voice when the player asked for it; a right click stops a voice
  // that does not lower the music.
  void StopVoiceOnAdvance();
  void StopNoDuckingVoice();
  // The tick's sound step: Update and the repeat of the background voice. True when the wait
  // for a voice that has no buffer ended.
  bool Tick();

  // Effects and the background voice from the archive (sound/sound_effect_requests.cpp).
  // The effect command: nothing while effects are switched off.
  void RequestEffect(LZW& lzw, int n);
  // The button sounds of clickable maps, on the second effect.
  void PlaySystemSe(LZW& lzw, int n);
  // The background voice command: -1 ends it; another number is kept and played when its
  // switch is on.
  void RequestBgVoice(LZW& lzw, int n);
  // The background voice of bgVoiceIndex from its start.
  void StartBgVoice(LZW& lzw);

  // The player's switches (sound/sound_switches.cpp): 1 on, 0 off, any other value does
  // nothing.
  void SetVoiceEnabled(int on);
  void SetEffectsEnabled(int on);
  void SetBgmEnabled(LZW& lzw, int on);
  void SetBgVoiceEnabled(LZW& lzw, int on);

  // The streamed-music commands (sound/sound_stream_requests.cpp). A duration of -1 or skip
  // mode changes at once. Channel numbers that name no channel are refused.
  void CrossFadeTo(LZW& lzw, int n, int ms, bool skipping);
  void FadeOutCurrent(int ms, bool skipping);
  // Channel n plays its track once, then hands over to a queued channel (or stops).
  void PlayOnceThenHandOver(LZW& lzw, int n);

  // The music-file commands and steps (sound/sound_music_file_requests.cpp).
  // File n is remembered; it plays unless music is switched off or the game fast-forwards.
  void PlayMusicFile(int n, bool fastForwarding);
  void StopMusicFile();
  // Starts the fade-out of a playing file; the tick steps it.
  void FadeOutMusicFile();
  bool MusicFileFading() const { return bgmFile.Fading(); }
  // The tick's hold: while the file fades out, one step of ms; true while it holds.
  bool StepMusicFileFade(int ms);
  // The file last asked for starts again from its beginning (the end of a fast-forward).
  void ReplayMusicFile();
  // An action sequence loops only the music file.
  void LoopMusicFile();

  // Loading a save image and starting a new game (sound/sound_game_changes.cpp). Before an
  // image is applied every stream stops and its worker is joined, and the voice, the effect and
  // the background voice go; after it the background voice and the image's current stream
  // start again.
  void SilenceForLoad();
  void RestartAfterLoad(LZW& lzw);
  // What the old game plays stops.
  void ResetForNewGame();

  // The save blob (sound/sound_save.cpp).
  void Save() override;
  void Load() override;

  // The levels, in hundredths of a decibel, and the switches, as the settings and the global
  // save read and set them.
  int BgmVolume() const { return bgmVolume; }
  int VoiceVolume() const { return voiceVolume; }
  int EffectVolume() const { return effectVolume; }
  int BgVoiceVolume() const { return bgVoiceVolume; }
  // The music's level while a voice plays.
  int DuckedVolume() const { return duckedVolume; }
  // The next voice and effect play at these.
  void SetVoiceVolume(int v) { voiceVolume = v; }
  void SetEffectVolume(int v) { effectVolume = v; }
  // While a voice plays the background voice is lowered; its level as the player set it waits
  // for the voice's end.
  bool BgVoiceLowered() const { return bgVoiceMuted != 0; }
  int BgVoiceLevel() const { return bgVoiceMuted != 0 ? bgVoiceSavedVolume : bgVoiceVolume; }
  // The levels the player sets in the settings (sound/sound_player_levels.cpp), held to the
  // range a buffer takes. The music's: the music file, the channels and the ducked level follow.
  void SetBgmLevel(int level);
  // The background voice's: under a voice it waits for the voice's end, else the buffer takes a
  // changed level. The preview sets the buffer even unchanged, once a background voice that
  // played out has started again.
  void SetBgVoiceLevel(int level);
  void PreviewBgVoiceLevel(int level);
  // The levels a preview may change, marked before the dialog and put back on Cancel; true when
  // the music's level went back (what follows it is to follow again).
  struct PreviewedLevels {
    int bgm = 0;
    int bgVoice = 0;
    int bgVoiceSaved = 0;
    int voice = 0;
  };
  PreviewedLevels MarkPreviewedLevels() const;
  bool PutBackPreviewedLevels(const PreviewedLevels& before);
  int BgmOn() const { return bgmOn; }
  int VoiceOn() const { return voiceOn; }
  int EffectOn() const { return effectOn; }
  int BgVoiceOn() const { return bgVoiceOn; }
  int DuckOn() const { return duckOn; }
  int SkipVoiceOnPage() const { return skipVoiceOnPage; }
  void SetDuckOn(int on) { duckOn = on; }
  void SetSkipVoiceOnPage(int on) { skipVoiceOnPage = on; }
  // The global save's levels and switches, taken as they are when the game starts: the levels
  // held to what a buffer takes, the ducked level following the music's.
  struct Settings {
    int bgmVolume = kDefaultVolume;
    int voiceVolume = kDefaultVolume;
    int effectVolume = kDefaultVolume;
    int bgVoiceVolume = kDefaultVolume;
    int skipVoiceOnPage = 0;
    int duckOn = 1;
    int bgVoiceOn = 1;
  };
  Settings SavedSettings() const;
  void TakeSavedSettings(const Settings& s);

  // The streamed music: the current channel (-1: none), the one queued to follow a track played
  // once, and whether that hand-over is pending.
  int CurrentChannel() const { return currentChannel; }
  int QueuedChannel() const { return queuedChannel; }
  bool HandOverPending() const { return handOverPending == 1; }
  int ChannelCount() const { return static_cast<int>(channels.size()); }
  // Channel n, current now, plays the stream entry once and then hands over.
  int PlayStreamOnce(int n, std::vector<std::uint8_t>&& entry);
  // Channel n is prepared from the entry to follow at the hand-over.
  int QueueStream(int n, std::vector<std::uint8_t>&& entry);

  // The voice and the background voice.
  bool VoiceSkipped() const { return voiceSkipped != 0; }
  bool VoiceNoDucking() const { return voiceNoDucking == 1; }
  bool BgVoiceActive() const { return bgVoiceActive != 0; }
  int BgVoiceIndex() const { return bgVoiceIndex; }
  // The encoded clip LoadClip decodes; it is let go once decoded.
  void SetClip(std::vector<std::uint8_t> bytes) {
    clip.data = std::move(bytes);
    clip.position = 0;
  }
  bool HoldsClip() const { return !clip.data.empty(); }

  MusicFilePlayer& MusicFile() { return bgmFile; }
  const MusicFilePlayer& MusicFile() const { return bgmFile; }

 private:
  platform::SoundService& service;
  platform::Clock& clock;
  platform::SoundDevice* device = nullptr;
  std::unique_ptr<platform::SoundBuffer> voiceBuffer;
  std::unique_ptr<platform::SoundBuffer> effectBuffer;
  std::unique_ptr<platform::SoundBuffer> effect2Buffer;
  std::unique_ptr<platform::SoundBuffer> bgVoiceBuffer;

  int bgmOn = 1;
  int currentChannel = -1;
  int voicePlaying = 0;
  int voiceIndex = -1;
  int skipVoiceOnPage = 0;
  int voiceOn = 1;
  int effectOn = 1;
  int voiceSkipped = 0;
  int bgVoiceOn = 1;
  MemoryOggSource clip;
  std::vector<std::uint8_t> pcm;
  int bgmVolume = kDefaultVolume;
  int voiceVolume = kDefaultVolume;
  int effectVolume = kDefaultVolume;
  int bgVoiceVolume = kDefaultVolume;
  int bgVoiceSavedVolume = kDefaultVolume;
  int voiceByCommand = 0;
  int duckOn = 1;
  int duckedVolume = 0;
  // A voice lowered the music and it has not come back yet. The return follows this, not the
  // setting: the player may change the setting while the voice plays.
  bool musicLoweredForVoice = false;
  int voiceNoDucking = 0;
  int bgVoiceIndex = -1;
  int bgVoiceActive = 0;
  int bgVoiceMuted = 0;
  std::vector<std::unique_ptr<StreamChannel>> channels;
  int fadePeriodMs = kFadePeriodMs;
  int voiceDeferred = 0;
  int handOverPending = 0;
  int queuedChannel = -1;
  // The 24 character voice switches of the settings' character page; that page is never shown,
  // so they stay on.
  int characterVoiceOn[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                              1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

  // The music a voice lowered comes back once no voice holds it down, whatever ended the voice:
  // the file at once, the streams over a second. Nothing when no voice lowered it.
  void RestoreMusicAfterVoice();
  // Reads voice n into the voice buffer: false when there is nothing to play. A voice that
  // cannot be read is awaited without a buffer.
  bool LoadVoice(LZW& lzw, int n);
  // Reads effect n and loads it into the buffer of a kind: 1 when it is there to play.
  int LoadEffectClip(LZW& lzw, int n, int kind);
  // Reads stream entry n and prepares channel n to play looped at the music level; setup runs
  // first under the lock. 0 when it does not start.
  int StartStream(LZW& lzw, int n, const std::function<void(StreamChannel&)>& setup);
  // The step of a cross-fade over ms at the music level.
  double CrossFadeStep(int ms) const;
  bool shutDown_ = false;
  // The music file (sound/music_file_player.h).
  MusicFilePlayer bgmFile{*this};
};

}  // namespace quill
