#include "demos/demoplay.h"

#include "series/state.h"

namespace tellura {

DemoPlay playDemo(State& st, RecordingDemoHost& host, const QStringList& answers, int maxSteps) {
    DemoPlay play;
    Surfaces& s = st.surf;
    s.TextBitmap.textLog = &play.text;
    s.PictureBitmap.textLog = &play.picture;
    DemoContext ctx{st, host};
    RunDemo(ctx);
    qsizetype next = 0;
    for (int i = 0; i < maxSteps && !host.ended; ++i) {
        if (host.invoerVisible) {
            if (next >= answers.size()) {
                play.stuck = true;
                break;
            }
            host.invoerField = answers[next++];
            ++play.answers;
            SubmitDemoAnswer(ctx, host.invoerField);
        } else if (host.continueVisible) {
            ++play.presses;
            RunDemo(ctx);
        } else {
            play.stuck = true;
            break;
        }
    }
    play.ended = host.ended;
    s.TextBitmap.textLog = nullptr;
    s.PictureBitmap.textLog = nullptr;
    return play;
}

} // namespace tellura
