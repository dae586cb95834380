// The window classes of the forms run time's own controls.
#pragma once

namespace forms {

inline constexpr const char* kFormClass = "ThunderForm";
inline constexpr const char* kLabelClass = "ThunderLabel";
inline constexpr const char* kPictureBoxClass = "ThunderPictureBox";
inline constexpr const char* kImageClass = "ThunderImage";
inline constexpr const char* kLineClass = "ThunderLine";
inline constexpr const char* kPanelClass = "SSPanel";
inline constexpr const char* kFrameClass = "SSFrame";
inline constexpr const char* kCheckClass = "SSCheck";
inline constexpr const char* kOptionClass = "SSOption";

// Registers the classes that are not registered yet (again after a reset of the window system).
void registerFormsClasses();

}  // namespace forms
