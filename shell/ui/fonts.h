#pragma once
// The fonts every screen names; the resources folder holds fonts/<name>.otf or .ttf.
namespace vandrel {

inline constexpr const char* fontBebasNeueBold = "BebasNeueBold";
inline constexpr const char* fontBebasNeueRegular = "BebasNeueRegular";
inline constexpr const char* fontPTSansCaptionBold = "PTSansCaptionBold";

}  // namespace vandrel
