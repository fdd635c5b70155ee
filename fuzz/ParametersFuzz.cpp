// The command line: any text splits into parameters, none of them empty, and is kept as given;
// the program's arguments that are not empty are its parameters as given; and a command line
// rebuilt from arguments gives those arguments back where its form can carry them: one argument, or
// several that each hold a blank (and so are quoted), none holding a quote.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "sumvale/model/program/Parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    Sumvale::Parameters parameters;
    parameters.SetValue(text);
    fuzz::Check(parameters.Value() == text, "the text is kept as given");
    fuzz::Check(std::none_of(parameters.NewEnum().begin(), parameters.NewEnum().end(),
                             [](const std::string& parameter) { return parameter.empty(); }),
                "no parameter is empty");

    const auto arguments = fuzz::Split(text, '\0');
    parameters.SetArguments(arguments);
    auto given = arguments;
    given.erase(std::remove(given.begin(), given.end(), std::string()), given.end());
    fuzz::Check(parameters.NewEnum() == given,
                "each argument that is not empty is one parameter as given");
    fuzz::Check(parameters.Value() == Sumvale::CommandLineText(arguments),
                "the text is the command line of the arguments");
    const auto carried = [](const std::string& argument) {
        return !argument.empty() && argument.find('"') == std::string::npos;
    };
    const auto quoted = [](const std::string& argument) {
        return argument.find(' ') != std::string::npos;
    };
    if (!std::all_of(arguments.begin(), arguments.end(), carried) ||
        (arguments.size() > 1 && !std::all_of(arguments.begin(), arguments.end(), quoted)))
        return 0;
    parameters.SetValue(Sumvale::CommandLineText(arguments));
    fuzz::Check(parameters.NewEnum() == arguments, "the arguments come back");
    return 0;
}
