#pragma once

// The program's version, shown in the About box and sent to the update page.
namespace ProgramVersion {
inline constexpr int Major = 1;
inline constexpr int Minor = 0;
inline constexpr int Revision = 0;
} // namespace ProgramVersion
