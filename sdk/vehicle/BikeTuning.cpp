#include "sdk/vehicle/BikeTuning.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sdk {

namespace {

using nlohmann::json;

// Reads one object of the file: every member must be known, every value of its kind.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    void Number(const char* key, float& out, float lo, float hi) {
        known_.push_back(key);
        auto it = object_.find(key);
        if (it == object_.end() || !error_.empty()) return;
        if (!it->is_number()) return Fail(key, "expected a number");
        const float v = it->get<float>();
        if (v < lo || v > hi) {
            std::ostringstream s;
            s << "must be between " << lo << " and " << hi;
            return Fail(key, s.str());
        }
        out = v;
    }

    void Custom(const char* key, const std::function<std::string(const json&)>& read) {
        known_.push_back(key);
        auto it = object_.find(key);
        if (it == object_.end() || !error_.empty()) return;
        const std::string problem = read(*it);
        if (!problem.empty()) Fail(key, problem);
    }

    void Object(const char* key, const std::function<void(ObjectReader&)>& read) {
        known_.push_back(key);
        auto it = object_.find(key);
        if (it == object_.end() || !error_.empty()) return;
        if (!it->is_object()) return Fail(key, "expected an object");
        ObjectReader inner(*it, path_ + "/" + key, error_);
        read(inner);
        inner.Finish();
    }

    void Finish() {
        if (!error_.empty()) return;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const char* k : known_)
                known = known || it.key() == k;
            if (!known) return Fail(it.key().c_str(), "unknown setting");
        }
    }

private:
    void Fail(const char* key, const std::string& what) {
        error_ = path_ + "/" + key + ": " + what;
    }

    const json& object_;
    std::string path_;
    std::string& error_;
    std::vector<const char*> known_;
};

std::string ReadCurve(const json& v, std::vector<std::pair<float, float>>& out) {
    if (!v.is_array() || v.size() < 2)
        return "expected at least two [speed fraction, acceleration] points";
    std::vector<std::pair<float, float>> points;
    for (const json& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            return "each point must be [speed fraction, acceleration]";
        }
        const float x = p[0].get<float>();
        if (!points.empty() && x <= points.back().first) return "speed fractions must rise";
        points.emplace_back(x, p[1].get<float>());
    }
    out = std::move(points);
    return {};
}

std::string ReadEnum(const json& v, int count, int& out) {
    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= count) {
        return "expected a whole number from 0 to " + std::to_string(count - 1);
    }
    out = v.get<int>();
    return {};
}

}  // namespace

float BikeTuning::AccelerationAt(float f) const {
    if (accelerationCurve.empty()) return 0.0f;
    if (f <= accelerationCurve.front().first) return accelerationCurve.front().second;
    if (f >= accelerationCurve.back().first) return 0.0f;
    for (size_t i = 1; i < accelerationCurve.size(); ++i) {
        const auto& [x1, y1] = accelerationCurve[i];
        if (f > x1) continue;
        const auto& [x0, y0] = accelerationCurve[i - 1];
        return y0 + (y1 - y0) * (f - x0) / (x1 - x0);
    }
    return 0.0f;
}

std::optional<BikeTuning> BikeTuning::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

std::optional<BikeTuning> BikeTuning::Parse(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    error.clear();
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        error = fileName + ": at byte " + std::to_string(e.byte) + ": not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = fileName + ": expected an object at the top";
        return std::nullopt;
    }
    BikeTuning t;
    constexpr float kBig = 1.0e6f;
    ObjectReader r(root, "", error);
    r.Object("body", [&](ObjectReader& o) {
        o.Number("mass", t.mass, 1.0f, kBig);
        o.Number("angularDrag", t.angularDrag, 0.0f, kBig);
        o.Number("centreOfMassHeight", t.centreOfMassHeight, -10.0f, 10.0f);
    });
    r.Object("engine", [&](ObjectReader& o) {
        o.Custom("accelerationCurve",
                 [&](const json& v) { return ReadCurve(v, t.accelerationCurve); });
        o.Number("rollingResistance", t.rollingResistance, 0.0f, kBig);
        o.Number("airDrag", t.airDrag, 0.0f, kBig);
        o.Number("overspeedDeceleration", t.overspeedDeceleration, 0.0f, kBig);
    });
    r.Object("brakes", [&](ObjectReader& o) {
        o.Number("decelerationMin", t.brakeDecelerationMin, 0.0f, kBig);
        o.Number("decelerationMax", t.brakeDecelerationMax, 0.0f, kBig);
    });
    r.Object("reverse", [&](ObjectReader& o) {
        o.Number("maxSpeed", t.reverseMaxSpeed, 0.0f, kBig);
        o.Number("acceleration", t.reverseAcceleration, 0.0f, kBig);
        o.Number("engageDelay", t.reverseEngageDelay, 0.0f, kBig);
    });
    r.Object("steering", [&](ObjectReader& o) {
        o.Number("lateralSpeedMin", t.lateralSpeedMin, 0.0f, kBig);
        o.Number("lateralSpeedMax", t.lateralSpeedMax, 0.0f, kBig);
        o.Number("lateralAcceleration", t.lateralAcceleration, 0.0f, kBig);
        o.Number("fullSteerSpeed", t.fullSteerSpeed, 0.1f, kBig);
        o.Number("yawLimit", t.yawLimit, 0.0f, 90.0f);
        o.Number("yawResponse", t.yawResponse, 0.0f, kBig);
    });
    r.Object("input", [&](ObjectReader& o) {
        o.Number("steerRate", t.steerRate, 0.0f, kBig);
        o.Number("steerReturnRate", t.steerReturnRate, 0.0f, kBig);
        o.Number("throttleRate", t.throttleRate, 0.0f, kBig);
        o.Number("throttleReleaseRate", t.throttleReleaseRate, 0.0f, kBig);
        o.Number("brakeRate", t.brakeRate, 0.0f, kBig);
        o.Number("brakeReleaseRate", t.brakeReleaseRate, 0.0f, kBig);
        o.Number("tiltSensitivity", t.tiltSensitivity, 0.0f, kBig);
        o.Number("tiltDeadZone", t.tiltDeadZone, 0.0f, 1.0f);
    });
    r.Object("settings", [&](ObjectReader& o) {
        o.Custom("mobileController", [&](const json& v) {
            int n = 0;
            std::string problem = ReadEnum(v, 4, n);
            t.settings.mobileController = static_cast<VehicleSettings::MobileController>(n);
            return problem;
        });
        o.Custom("controllerType", [&](const json& v) {
            int n = 0;
            std::string problem = ReadEnum(v, 3, n);
            t.settings.controllerType = static_cast<VehicleSettings::ControllerType>(n);
            return problem;
        });
        o.Custom("cameraSwitchKey", [&](const json& v) -> std::string {
            if (!v.is_string()) return "expected a key name";
            const auto key = engine::KeyCodeFromName(v.get<std::string>());
            if (!key) return "unknown key \"" + v.get<std::string>() + "\"";
            t.settings.cameraSwitchKey = *key;
            return {};
        });
    });
    r.Finish();
    if (!error.empty()) {
        error = fileName + ": at " + error;
        return std::nullopt;
    }
    return t;
}

}  // namespace sdk
