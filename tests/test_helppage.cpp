// A topic page of the information screen drawn from the loaded lines, without the window.

#include "demos/helppage.h"
#include "drawing/colours.h"
#include "series/layout.h"
#include "themefixture.h"

#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

namespace {

TEST(HelpPage, OnlyItsTopicUpToEndAndOddNumbersFallBack) {
    State st = makeState(640, 480);
    st.script.DecimalSep = ',';
    const QSize client = fittedClient(st.fit, 632, 448);
    Canvas page(client.width(), client.height(), kButtonFace);
    const int x0 = roundEven(3 * st.fit.Scale);
    st.script.ListBox = {"30,l,1,'eerst',1,Black,,", "40,l,2,'ander onderwerp',1,Black,,",
                         "30,1/2,2,'half',1,Black,,[pos]",
                         // A share or a line no pixel sum can hold: the left edge, line 0.
                         "30,2000000000/1,3,'ver',1,Black,,[pos]", "30,l,1e46,'hoog',1,Black,,",
                         "[end],l,5,'na het einde',1,Black,,", "30,l,6,'niet meer',1,Black,,"};
    const HelpPage p = drawHelpTopic(st, page, 30, client.width(), client.height());
    EXPECT_TRUE(p.ended);
    ASSERT_EQ(p.pieces.size(), 4u);
    EXPECT_EQ(p.pieces[0].text, "eerst");
    EXPECT_EQ(p.pieces[1].area.x(), roundEven(client.width() / 2.0) + x0);
    EXPECT_EQ(p.pieces[2].area.x(), x0);
    EXPECT_EQ(p.pieces[2].area.y(), roundEven(3 * st.surf.LineHeight));
    EXPECT_EQ(p.pieces[3].area.topLeft(), QPoint(x0, 0));
    EXPECT_EQ(st.script.ListBox, QStringList{"30,l,6,'niet meer',1,Black,,"});
}

} // namespace
