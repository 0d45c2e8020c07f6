#pragma once

#include "uifw/notice.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace uifw {

// The notification map of a window: notification types and their handlers.
class CNoticeRouter {
public:
    using Route = std::function<void(TNoticeUI& notice)>;

    void AddRoute(std::string type, Route route) {
        routes_.emplace_back(std::move(type), std::move(route));
    }

    // Runs the handler for the notice's type; false when there is none.
    bool RouteNotice(TNoticeUI& notice) const {
        for (const auto& route : routes_) {
            if (route.first == notice.type) {
                route.second(notice);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::pair<std::string, Route>> routes_;
};

}  // namespace uifw
