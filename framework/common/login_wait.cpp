#include "framework/common/login_wait.h"

#include "component/keywords.h"

XmlObject LoginOption() {
  return ChoiceOption({kelbyxml::login, "Login State", "Check remote user logged in or not logged in"},
                      kelbyxml::Logged_In,
                      {{kelbyxml::Logged_In, "Logged In", "Remote user is logged in"},
                       {kelbyxml::Not_Logged_In, "Not Logged In", "No Remote user is logged in"}});
}

bool WantsLogin(const XmlObject& run) { return run.GetAttributeValue(kelbyxml::login) != kelbyxml::Not_Logged_In; }

bool WaitAndCheckLogin(Test& test, const std::function<bool()>& isLoggedIn) {
  for (const unsigned percent : {5, 20, 40, 60, 80}) {
    test.SetProgress(percent, 100);
    SleepMS(6000);
  }
  const bool loggedIn = isLoggedIn();
  test.SetProgress(100, 100);
  return loggedIn;
}
