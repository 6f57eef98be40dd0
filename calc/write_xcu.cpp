// Writes CalcAddIns.xcu, which tells Calc the add-in's function names,
// descriptions and category before the add-in is first loaded, from the
// same table that the add-in answers XAddIn with.
#include "functions.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string property(std::string_view name, const quenlith::calc::Text& text, const char* indent) {
    std::string out = std::string(indent) + "<prop oor:name=\"" + std::string(name) +
                      "\" oor:type=\"xs:string\">\n";
    out += std::string(indent) + "  <value xml:lang=\"en\">" + escaped(text.en) + "</value>\n";
    out += std::string(indent) + "  <value xml:lang=\"zh-CN\">" + escaped(text.zh) + "</value>\n";
    return out + indent + "</prop>\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_xcu SERVICE OUTPUT\n");
        return 2;
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\"\n"
                      "    xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"\n"
                      "    oor:name=\"CalcAddIns\" oor:package=\"org.openoffice.Office\">\n"
                      "  <node oor:name=\"AddInInfo\">\n";
    xml += "    <node oor:name=\"" + std::string(argv[1]) + "\" oor:op=\"replace\">\n";
    xml += "      <node oor:name=\"AddInFunctions\">\n";
    for (const auto& function : quenlith::calc::kFunctions) {
        xml +=
            "        <node oor:name=\"" + std::string(function.name) + "\" oor:op=\"replace\">\n";
        xml += property("DisplayName", function.display, "          ");
        xml += property("Description", function.description, "          ");
        xml += "          <prop oor:name=\"Category\" oor:type=\"xs:string\">\n"
               "            <value>" +
               std::string(quenlith::calc::kCategory) +
               "</value>\n"
               "          </prop>\n"
               "          <node oor:name=\"Parameters\">\n";
        for (std::size_t i = 0; i < function.argumentCount; ++i) {
            const auto& argument = function.arguments[i];
            xml += "            <node oor:name=\"" + std::string(argument.name) +
                   "\" oor:op=\"replace\">\n";
            xml += property("DisplayName", argument.display, "              ");
            xml += property("Description", argument.description, "              ");
            xml += "            </node>\n";
        }
        xml += "          </node>\n        </node>\n";
    }
    xml += "      </node>\n    </node>\n  </node>\n</oor:component-data>\n";
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(xml.data(), 1, xml.size(), out) != xml.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
