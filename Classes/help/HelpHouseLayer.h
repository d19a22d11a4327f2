#pragma once

#include "help/HelpLayer.h"

// The house's tutorial: five pages, its own done flag, no close callback.
class HelpHouseLayer : public HelpLayer {
public:
    static constexpr const char* DOCUMENT = "help/HelpHouseLayer.csb";

    ENGINE_CREATE_FUNC(HelpHouseLayer)
    static HelpHouseLayer* load();

    void checkCloseButton() override;
    int getNumberOfSteps() override;
    std::string getHelpFileName(int page) override;
    void close(engine::Ref* sender) override;

protected:
    HelpHouseLayer() = default;
};
