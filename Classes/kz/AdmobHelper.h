#pragma once

namespace kz {

// The banner advertisement of the host application.
class AdmobHelper {
public:
    static void showAd();
};

}  // namespace kz
