// The message window's configuration as the system data holds it.
#include "archive/lzw.h"
#include "text/c_text_win.h"

namespace quill {

TextWindowKeys TextWindowKeysFrom(const LZW& lzw) {
  const SystemKeyTable& k = lzw.systemKeys;
  TextWindowKeys keys;
  keys.F = k.Get("F:");
  keys.N = k.Get("N:");
  keys.X = k.Get("X:");
  keys.Y = k.Get("Y:");
  keys.AL = k.Get("AL:");
  keys.AT = k.Get("AT:");
  keys.AR = k.Get("AR:");
  keys.AB = k.Get("AB:");
  keys.M = k.Get("M:");
  keys.NL = k.Get("NL:");
  keys.NT = k.Get("NT:");
  keys.NR = k.Get("NR:");
  keys.NB = k.Get("NB:");
  keys.NM = k.Get("NM:");
  keys.TC = k.Get("TC:");
  keys.TX = k.Get("TX:");
  keys.TY = k.Get("TY:");
  keys.NC = k.Get("NC:");
  keys.NX = k.Get("NX:");
  keys.NY = k.Get("NY:");
  keys.GM = k.Get("GM:");
  keys.W = lzw.screenWidth;
  keys.H = lzw.screenHeight;
  keys.record2 = lzw.textWindowSpecs[0];
  keys.record3 = lzw.textWindowSpecs[1];
  keys.record4 = lzw.textWindowSpecs[2];
  return keys;
}

void CTextWin::InitWindow(LZW& lzw) {
  if (initialised == 1)
    return;
  InitWindow(TextWindowKeysFrom(lzw));
}

}  // namespace quill
