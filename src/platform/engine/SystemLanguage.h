// SystemLanguage: the languages the client tells apart when it reads the system locale.
#pragma once

namespace Platform::Engine {

enum class SystemLanguage { Other, Russian, Chinese, ChineseSimplified, ChineseTraditional };

} // namespace Platform::Engine
