// Whatever a server (or something posing as one) sends: each line of the input is one message
// to a device in step in a two-player game. Nothing may crash, read out of bounds or overflow
// (the fuzz build runs ASan and UBSan); a line the device cannot take changes nothing or asks
// for the snapshot.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "frontends/headless/headless_platform.h"
#include "frontends/headless/script_runner.h"
#include "online/online_game.h"
#include "setup/base64.h"
#include "ui/snapshot.h"

namespace {

using namespace volpara;

SettingsFile memorySettings() {
    return SettingsFile(std::make_shared<MemorySettingsStorage>());
}

class SilentConnection final : public Connection {
  public:
    ConnectionListener* listener = nullptr;
    void setListener(ConnectionListener* l) override { listener = l; }
    void open(const std::string&) override {}
    void send(const std::string&) override {}
    void close() override {}
    void wakeAfter(int) override {}
};

struct Device final : online::OnlineView {
    std::ostringstream text;
    headless::Transcript out{text};
    headless::HeadlessDialogs boxes{out};
    online::BoxGate gate{boxes};
    headless::HeadlessFileDialogs files{gate};
    headless::HeadlessHelp help{out};
    headless::NullCanvas canvas;
    headless::HeadlessAudio audio{nullptr};
    headless::HeadlessTimer timer;
    headless::HeadlessWindowHost host{out};
    MainWindow window{Platform{gate, files, help, canvas, audio, timer, host}, memorySettings()};
    SilentConnection connection;
    online::OnlineGame game{window, gate, connection, *this, 1};
    std::string start;  // the state message of a game a few actions in

    Device() {
        window.create(1);
        std::ostringstream serverText;
        headless::ScriptRunner server(serverText, memorySettings(), 9);
        for (const char* line : {"new map=2 two=1 name1=A name2=B", "next", "click Button4"})
            server.runLine(line);
        const std::string snapshot = writeSnapshot(server.window().snapshot());
        start = R"({"type":"state","game":"0123456789abcdef","seat":1,"seq":3,"snapshot":")" +
                base64Encode(snapshot) + R"(","hash":")" + hashText(snapshotHash(snapshot)) + "\"}";
    }
    // A fresh start in step: also after a message that made the device give up.
    void join() {
        game.joinGame("ws://fuzz/ws",
                      *online::parseLinkFragment("game=0123456789abcdef&seat=1&secret="
                                                 "00112233445566778899aabbccddeeff"));
        connection.listener->connectionOpened();
        connection.listener->connectionMessage(start);
    }
    void onlineChanged() override {}
    void onlineCreated(const online::GameLink&, const online::GameLink&) override {}
    void onlineTurnArrived() override {}
    void onlineLeft() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Device device;
    device.join();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        device.connection.listener->connectionMessage(std::string(input.substr(0, end)));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    // A lost connection in between, and the player's own action where the device allows one.
    device.connection.listener->connectionClosed();
    device.connection.listener->connectionWake();
    device.connection.listener->connectionOpened();
    device.connection.listener->connectionMessage(device.start);
    device.game.buttonClick(endTurnButton);
    return 0;
}
