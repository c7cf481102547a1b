#pragma once

namespace ostrel {

// Where another application stands after the user asked it to quit.
enum class QuitState { quitting, notResponding };

} // namespace ostrel
